/*
 * Runs Illustrator scripts in a Duktape engine and offers the results through simulated automation
 * objects. The constructor loads the model script, sets the version, registers the program and
 * publishes the members; Start then puts the application object among the platform's running ones.
 * Each member that depends on the model asks it through Run or Query when it is read, so the
 * objects hold no copy of its state.
 */
#include "tests/support/illustrator/uSimulatedIllustrator.h"

#include "common/uFormat.h"
#include "designer/connectors/shared/uVariantText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <duktape.h>

#include <cstring>

namespace {

/// Duktape accepts a reserved word as a bare member name, and ECMAScript 3's further reserved words anywhere.
void RefuseNewerSyntax(QString script)
{
    // Strings come first among the alternatives, so that "//" inside one does not begin a comment.
    // A regular expression counts only after "(", "=" or ",", which tells its slash from a
    // division.
    static const QRegularExpression literalsAndComments(
        R"("(?:[^"\\]++|\\.)*+"|'(?:[^'\\]++|\\.)*+'|//.*|/\*[\s\S]*?\*/|(?<=[(=,]) ?/(?:[^/\\\n]|\\.)+/)");
    // The first group is refused anywhere, the second only after a dot: `delete a` passes,
    // `a.delete` does not.
    static const QRegularExpression reserved(
        R"(\b(abstract|boolean|byte|char|class|const|debugger|double|enum|export|extends|final|float|goto|implements|)"
        R"(import|int|interface|long|native|package|private|protected|public|short|static|super|synchronized|throws|)"
        R"(transient|volatile)\b|\.(break|case|catch|continue|default|delete|do|else|finally|for|function|if|in|)"
        R"(instanceof|new|return|switch|this|throw|try|typeof|var|void|while|with)\b)");
    if (const auto match = reserved.match(script.remove(literalsAndComments)); match.hasMatch())
        throw EAutomationError(rcServerException, "Illegal use of reserved word " + match.captured().toStdString());
}

/// Raises the error that a protected call has left on the stack.
void CheckCall(duk_context* engine, duk_int_t status)
{
    if (status != DUK_EXEC_SUCCESS)
        throw EAutomationError(rcServerException, duk_safe_to_string(engine, -1));
}

} // namespace

TSimulatedIllustrator::TSimulatedIllustrator(TSimulatedPlatform& platform, int major)
    : FPlatform(platform), FProgId("Illustrator.Application." + std::to_string(major)),
      FEngine(duk_create_heap_default(), duk_destroy_heap), FApp(std::make_shared<TSimulatedObject>(platform))
{
    // Has to precede the first Run, which looks up `sim.run` in the engine.
    CheckCall(FEngine.get(), duk_peval_string(FEngine.get(), ContentOf(":/illustrator.js").constData()));
    Run(Format("app.version = '%d.1.0'; app.buildNumber = '141R';", major));
    Register(major);
    PublishMembers();
}

void TSimulatedIllustrator::Start()
{
    FPlatform.Running[FProgId] = FApp;
}

QString TSimulatedIllustrator::Run(const QString& script)
{
    // Held until the result is copied, because the stack and the buffer on it belong to the engine
    // that both threads share.
    const std::lock_guard lock(FMutex);
    duk_context* engine = FEngine.get();
    const QByteArray source = script.toUtf8();
    // Drops what the last call left behind, its result or its error.
    duk_set_top(engine, 0);
    duk_eval_string(engine, "sim.run");
    // The source goes in as a buffer of UTF-8 bytes, the single argument of the function pushed
    // before it, and the result comes back in the same form.
    std::memcpy(duk_push_fixed_buffer(engine, source.size()), source.constData(), source.size());
    CheckCall(engine, duk_pcall(engine, 1));
    duk_size_t size = 0;
    const auto* result = static_cast<const char*>(duk_get_buffer_data(engine, -1, &size));
    return QString::fromUtf8(result, static_cast<qsizetype>(size));
}

QJsonValue TSimulatedIllustrator::Query(const QString& expression)
{
    // The array makes a bare number or string a valid JSON document, since Qt's parser wants an
    // array or object outermost; at(0) unpacks it again.
    return QJsonDocument::fromJson(Run("sim.json([" + expression + "])").toUtf8()).array().at(0);
}

void TSimulatedIllustrator::Register(int major)
{
    const std::string server = FProgramFolder.Write("Illustrator.exe", {}).toStdString();
    // Pads the version to twelve digits, so 28 ends in 000000000028 and each version gets its own
    // class.
    const std::string classId = Format("{A1000000-0000-0000-0000-%.12d}", major).toStdString();
    FPlatform.SetText({TRegistryRoot::LocalMachine, "Software\\Classes\\" + FProgId}, "", "Illustrator");
    FPlatform.SetText({TRegistryRoot::ClassesRoot, FProgId + "\\CLSID"}, "", classId);
    FPlatform.SetText({TRegistryRoot::ClassesRoot, "CLSID\\" + classId + "\\LocalServer32"}, "",
                      server + " /Automation");
    // Keyed by the bare path, without the argument that the registered command line carries.
    FPlatform.MajorVersions[server] = major;
    FPlatform.Startable[FProgId] = [this] {
        Start();
        return App();
    };
}

void TSimulatedIllustrator::PublishMembers()
{
    const auto documents = std::make_shared<TSimulatedObject>(FPlatform);
    documents->Property("Count", [this] { return Query("app.documents.length").toInt(); });

    FApp->Property("Version", [this] { return TextValue(Run("app.version")); });
    FApp->Property("Documents", [documents] { return documents; });
    FApp->Property("ActiveDocument", [this] { return ActiveDocument(); });
    // Only scripts that arrive through automation are checked for reserved words; a test's own
    // calls of Run are not.
    FApp->Method("DoJavaScript", 1, [this](const TVariants& arguments) {
        const QString script = TextOf(arguments[0]);
        RefuseNewerSyntax(script);
        return TextValue(Run(script));
    });
}

TVariant TSimulatedIllustrator::ActiveDocument()
{
    const int id = Query("app.activeDocument.id").toInt();
    // One object per identifier: asking again for the same document returns the object of the
    // first time, and the new one is discarded.
    return FDocuments.try_emplace(id, std::make_shared<TSimulatedObject>(FPlatform)).first->second;
}
