// Reads, nests and saves one DXF file as the DXF workspace does, and prints the figures as a line of JSON.

#include "common/uJson.h"
#include "common/uNumbers.h"
#include "designer/connectors/dxf/uDxfWorker.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <iostream>

namespace {

constexpr auto Usage = "Usage: nest_job IN.dxf OUT.dxf --sheet WxH [--gap MM] [--border MM] [--rotation DEG] "
                       "[--seconds S] [--no-holes] [-job-test] [-dump-placements]";

struct TJob {
    QStringList Files;
    // Starts from the defaults, so an option left off the command line keeps its default value.
    TNestSettings Settings = DefaultNestSettings();
};

double NumberOf(const QString& text)
{
    // Text that does not parse as a number ends the run with the usage text instead of being taken
    // as 0.
    const auto value = ParseFloatAnyMark(text);
    if (!value)
        throw EArgumentError(Usage);
    return *value;
}

TJob ParseArguments(const QStringList& arguments)
{
    // The engine finds its trace switches on the command line by itself.
    const QRegularExpression traceSwitch("^[-/](job-test|dump-placements)$", QRegularExpression::CaseInsensitiveOption);
    TJob job;
    for (qsizetype index = 1; index < arguments.size(); ++index) {
        const QString& argument = arguments[index];
        if (argument == "--sheet") {
            // value() gives an empty string past the end of the list, where [] would read out of
            // range when the option comes last.
            const QString size = arguments.value(++index);
            job.Settings.SheetWidth = NumberOf(size.section(u'x', 0, 0));
            // Takes everything after the first x, so "3000x1500" gives 3000 and 1500, while
            // "1x2x3" hands "2x3" to NumberOf as one number.
            job.Settings.SheetHeight = NumberOf(size.section(u'x', 1));
        } else if (argument == "--gap") {
            job.Settings.Clearance = NumberOf(arguments.value(++index));
        } else if (argument == "--border") {
            job.Settings.BorderGap = NumberOf(arguments.value(++index));
        } else if (argument == "--rotation") {
            job.Settings.RotationStep = NumberOf(arguments.value(++index));
        } else if (argument == "--seconds") {
            job.Settings.TimeLimitSeconds = NumberOf(arguments.value(++index));
        } else if (argument == "--no-holes") {
            job.Settings.AllowInsideHoles = false;
        } else if (!traceSwitch.match(argument).hasMatch()) {
            // Any other word with a leading dash is refused, so a mistyped option is not taken for
            // a file name.
            if (argument.startsWith(u'-'))
                throw EArgumentError(Usage);
            job.Files << argument;
        }
    }
    // The size must be given even though the settings already hold a default one. Of the two
    // files, the first is read and the second written.
    if (job.Files.size() != 2 || !arguments.contains("--sheet"))
        throw EArgumentError(Usage);
    ValidateNestSettings(job.Settings);
    return job;
}

TJson Run(const TJob& job)
{
    TDxfSession session;
    // Reading uses the default settings; those of the command line first count in Nest, whose
    // layout Save then writes.
    session.Read(job.Files[0], DefaultNestSettings());
    const TNestResult layout = session.Nest(job.Settings).Layout;
    session.Save(job.Files[1]);
    return TJson::Object({{"placed", layout.Placements.size()},
                          {"total", layout.TotalCount},
                          {"sheets", layout.SheetCount},
                          {"usage", layout.UsagePercent},
                          {"seconds", layout.ElapsedSeconds}});
}

} // namespace

int main(int argc, char** argv)
{
    // Has to exist before QCoreApplication::arguments() is called, which takes the list from it.
    const QCoreApplication application(argc, argv);
    try {
        const TJson figures = Run(ParseArguments(QCoreApplication::arguments()));
        std::cout << figures.Text().toStdString() << '\n';
        return 0;
    } catch (const std::exception& error) {
        // Errors, the usage text among them, go to stderr, so stdout holds nothing but the JSON
        // line.
        std::cerr << ErrorMessage(error).toStdString() << '\n';
        return 1;
    }
}
