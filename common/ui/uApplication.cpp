#include "common/ui/uApplication.h"

#include "common/ui/uWidgets.h"

#include <QLibraryInfo>
#include <QTranslator>

namespace {

class TQtTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;

    /// Qt looks up the file dialog's kinds of entry ("Folder") in another context than its translations have them in.
    QString translate(const char* context, const char* text, const char* disambiguation, int count) const override
    {
        const bool misfiled = qstrcmp(context, "QAbstractFileIconProvider") == 0;
        return QTranslator::translate(misfiled ? "QFileDialog" : context, text, disambiguation, count);
    }
};

} // namespace

TApplication::TApplication(int& argc, char** argv, const QString& name) : QApplication(argc, argv)
{
    setOrganizationName("Kemvar Yazilim");
    setApplicationName(name);

    // The windows set colours of their own, which a dark desktop theme would make unreadable.
    setStyle("Fusion");
    QPalette light(QColor(240, 240, 240));
    light.setColor(QPalette::Highlight, QColor(37, 109, 190));
    light.setColor(QPalette::HighlightedText, Qt::white);
    light.setColor(QPalette::PlaceholderText, QColor(128, 128, 128));
    setPalette(light);
    setFont(UiFont(13));

    auto* turkish = new TQtTranslator(this);
    if (turkish->load("qtbase_tr", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(turkish);
}
