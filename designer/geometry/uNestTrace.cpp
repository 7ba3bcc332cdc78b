/*
 * Prints diagnostic lines to the standard output, each under a switch looked up afresh in the
 * program's arguments on every call, so an absent switch costs that lookup but prints nothing.
 */
#include "designer/geometry/uNestTrace.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

bool IsGiven(TTraceSwitch traceSwitch)
{
    // Without an application object there is no argument list to ask, so the switch counts as
    // absent.
    if (!QCoreApplication::instance())
        return false;
    const QString name = traceSwitch == tsJobTest ? "job-test" : "dump-placements";
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    return arguments.contains('-' + name, Qt::CaseInsensitive) || arguments.contains('/' + name, Qt::CaseInsensitive);
}

} // namespace

void Trace(TTraceSwitch traceSwitch, const QString& line)
{
    if (!IsGiven(traceSwitch))
        return;
    std::puts(qUtf8Printable(line));
    std::fflush(stdout);
}
