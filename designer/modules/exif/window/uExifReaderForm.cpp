/*
 * Lets the user pick an image and lists its fields as rows of name and value. The constructor
 * builds the panel, and the button runs OpenClick, which chooses, clears, reads and fills in one
 * go and reports the outcome in the status line.
 */
#include "designer/modules/exif/window/uExifReaderForm.h"

#include "common/uErrors.h"
#include "common/ui/uDialogs.h"
#include "designer/modules/exif/uExifReader.h"
#include "designer/modules/shared/uToolPanel.h"

#include <QDir>

TfrmExifReader::TfrmExifReader() : TToolWindow("EXIF Bilgisi Okuyucu", {720, 600}, {610, 398})
{
    QVBoxLayout* panel =
        AddToolPanel(this, windowTitle(), "JPEG ve TIFF dosyalarındaki çekim bilgilerini görüntüleyin.");
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(NewDefaultButton("btnOpen", "Görüntü Aç", [this] { OpenClick(); }));
    fileRow->addWidget(lblFile = new TElidedLabel("lblFile", "Dosya seçilmedi", Qt::ElideMiddle), 1);
    panel->addLayout(fileRow);
    panel->addWidget(lstInfo = NewDetailList("lstInfo", "Bilgi", "Değer"), 1);
    panel->addWidget(lblStatus = NewStatusLine("Bilgilerini okumak istediğiniz görüntüyü açın."));
}

void TfrmExifReader::OpenClick()
{
    const QString path = Dialogs().ChooseFileToOpen(
        this, {.Filter = "JPEG ve TIFF (*.jpg *.jpeg *.tif *.tiff)", .Title = "EXIF bilgisi okunacak görüntüyü seçin"});
    // Cancelling the dialog keeps the previous file's rows.
    if (path.isEmpty())
        return;
    // Cleared before reading, so that a file that fails does not show the rows of the one before
    // it under its own name.
    lstInfo->clear();
    lblFile->setText(QFileInfo(path).fileName());
    // Escapes the path, since a tooltip may otherwise take characters such as < for rich text.
    lblFile->setToolTip(Qt::convertFromPlainText(QDir::toNativeSeparators(path)));
    try {
        const TExifInfo info = ReadExifInfo(path);
        for (const TExifLine& line : info.Lines)
            lstInfo->addTopLevelItem(new QTreeWidgetItem({line.Name, line.Value}));
        lblStatus->setText(info.HasMetadata ? "Görüntü ve kayıtlı EXIF bilgileri okundu."
                                            : "Görüntü açıldı. Desteklenen EXIF alanı bulunamadı.");
    } catch (const std::exception& error) {
        lblStatus->setText("Dosya okunamadı. " + ErrorMessage(error));
    }
}
