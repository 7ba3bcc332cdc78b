/*
 * Sends a finished symbol to CorelDRAW or Illustrator through their automation interfaces. Corel
 * imports an SVG from a temporary file that exists just for the import, whereas Illustrator
 * receives a script with the bars and labels as its argument and needs no file. Both paths run
 * inside the automation apartment that TransferDesignerCode enters, and both report failure by
 * raising.
 */
#include "designer/modules/codes/uDesignerCodeTransfer.h"

#include "common/uFiles.h"
#include "common/uFormat.h"
#include "common/uJson.h"
#include "designer/connectors/corel/uCorelConnection.h"
#include "designer/connectors/corel/uCorelObjects.h"
#include "designer/connectors/illustrator/uIllustratorConnection.h"
#include "designer/connectors/shared/uVariantText.h"

#include <QDir>
#include <QUuid>

namespace {

constexpr int CorelSvgFilter = 1345;

/// The symbol may hold a Wi-Fi password, so the file is new, its owner's alone, and gone with this object.
class TTemporarySvg {
public:
    explicit TTemporarySvg(const QByteArray& content)
        : FFile(QDir::temp().filePath(Format("Dralvo-%s.svg", QUuid::createUuid().toString().toUpper())))
    {
        // NewOnly makes opening fail if the name exists, and the permissions apply from creation,
        // before any content is written.
        const bool created = FFile.open(QFile::WriteOnly | QFile::NewOnly, QFile::ReadOwner | QFile::WriteOwner);
        // The flush brings out write errors that buffering would hide until closing.
        if (!created || FFile.write(content) != content.size() || !FFile.flush()) {
            // The destructor does not run when the constructor throws, so the file is removed
            // here, but only if this object created it.
            if (created)
                FFile.remove();
            throw EFileError(Format("Geçici dosya yazılamadı: %s", FileName()));
        }
        // Closed so that the other application can open it; FFile keeps the name for the removal.
        FFile.close();
    }

    ~TTemporarySvg() { FFile.remove(); }

    QString FileName() const { return QDir::toNativeSeparators(FFile.fileName()); }

private:
    QFile FFile;
};

void ImportSvgIntoCorel(TPlatform platform, const QString& fileName)
{
    // Names the step under way and is set before each one, so the handler can put it in front of
    // the error's own text.
    QString stage = "CorelDRAW bağlantısı kurulamadı.";
    try {
        TCorelConnection corel(platform);
        corel.Connect(true);

        stage = "CorelDRAW belgesi hazırlanamadı.";
        const bool hasDocument = corel.App().Get("Documents").Get("Count").AsInt() > 0;
        const TVariant document =
            hasDocument ? corel.ActiveDocument() : InvokeMethodNoArgs(corel.App(), "CreateDocument");
        const TVariant layer = document.Get("ActiveLayer");

        stage = "CorelDRAW SVG içe aktarma işlemi başarısız.";
        const TVariant options = InvokeMethodNoArgs(corel.App(), "CreateStructImportOptions");
        TCommandGroup group(document, "Dralvo - Kod aktar");
        InvokeMethod(layer, "Import", {TextValue(fileName), CorelSvgFilter, options});
        group.End();
    } catch (const std::exception& error) {
        throw ECorelError(stage + u' ' + ErrorMessage(error));
    }
}

QString DrawingScript(const TDesignerCode& code)
{
    std::vector<TJson> bars, labels;
    for (const QRect& bar : code.Bars)
        bars.push_back(TJson::Array({bar.x(), bar.y(), bar.width(), bar.height()}));
    for (const TDesignerCodeLabel& label : code.Labels)
        labels.push_back(TJson::Array({label.CenterX, label.Baseline, label.Size, label.Text}));
    const TJson argument = TJson::Object({{"width", code.Width},
                                          {"height", code.Height},
                                          {"scale", code.ModuleMM},
                                          {"bars", TJson::Array(bars)},
                                          {"labels", TJson::Array(labels)}});
    // The resource must hold a single callable function expression, since the argument list is put
    // directly behind it.
    const QString function = QString::fromUtf8(OpenForReading(":/drawCode.jsx")->readAll()).trimmed();
    return Format("%s(%s);", function, argument.Text());
}

void SendToIllustrator(TPlatform platform, const TDesignerCode& code)
{
    const TIllustratorSession illustrator =
        ConnectIllustrator(platform.Automation, DiscoverIllustrator(platform), AutomaticInstall, true);
    // Whatever the script returns other than "OK" is taken as its error text.
    const QString result = TextOf(illustrator.App.Call("DoJavaScript", {TextValue(DrawingScript(code))}));
    if (result != "OK")
        throw EError("Illustrator SVG aktarımı başarısız. " + result);
}

} // namespace

void TransferDesignerCode(TPlatform platform, TCodeTarget target, const TDesignerCode& code)
{
    // Declared first so that it outlives every automation object used below.
    const auto apartment = platform.Automation.EnterApartment();
    // The temporary file lives to the end of the whole Corel call, so it is there during the
    // import and is removed whether that returns or throws. Storing only its FileName in a
    // variable first would delete it too early.
    if (target == TCodeTarget::Illustrator)
        SendToIllustrator(platform, code);
    else
        ImportSvgIntoCorel(platform, TTemporarySvg(SvgFileContent(code)).FileName());
}
