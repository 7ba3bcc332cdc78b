#pragma once

#include <QString>

enum TTraceSwitch {
    tsJobTest,        ///< "-job-test": a line for every pass and for the repeated rows.
    tsDumpPlacements, ///< "-dump-placements": a line for every part that is moved into a pocket.
};

/// Writes the line to the standard output at once, when the program was started with the switch.
void Trace(TTraceSwitch traceSwitch, const QString& line);
