/*
 * Runs a tool window that turns typed input into a QR code or barcode and hands the result on as
 * SVG. An edit or a change of kind ends in InputChanged, which drops the symbol, and GenerateClick
 * builds a new one from the page that shows. Both go through ShowCode, which keeps the stored
 * symbol, the output buttons, the status line and the preview in step. Saving and transferring
 * therefore work on FCode alone and never build from the fields again.
 */
#include "designer/modules/codes/window/uDesignerToolsForm.h"

#include "common/uErrors.h"
#include "common/uFiles.h"
#include "common/uFormat.h"
#include "common/ui/uDialogs.h"
#include "designer/modules/codes/window/uCodePreview.h"
#include "designer/modules/shared/uToolPanel.h"

#include <QFileInfo>

namespace {

// InputCaption goes above the plain text field, which the barcodes share with the first QR page.
struct TKindTexts {
    const char* Caption;
    const char* InputCaption;
    const char* SvgFileName; ///< A QR code is named after its content instead.
};

/// By TCodeKind.
constexpr TKindTexts KindTexts[] = {
    {"QR Kod", "Düz metin", ""},
    {"EAN-13", "GTIN-13 (12 veya 13 rakam)", "ean-13.svg"},
    {"EAN-8", "GTIN-8 (7 veya 8 rakam)", "ean-8.svg"},
    {"Code 128", "Metin (ASCII, en fazla 80 karakter)", "code-128.svg"},
};

} // namespace

TfrmDesignerTools::TfrmDesignerTools(TPlatform platform)
    : TToolWindow("Tasarımcı Araçları - QR ve Barkod", {820, 614}, {710, 530}), FPlatform(platform)
{
    ApplyToolLook(this, Qt::white);
    // The painter reads the size and FCode anew at each paint, so ShowCode needs to do no more
    // than request an update.
    preview = new TPaintBox("preview", [this](QPainter& painter) { PreviewPaint(painter, preview->size(), FCode); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 0, 16, 12);
    layout->setSpacing(8);
    layout->addWidget(pnlInput = NewInputPanel());
    layout->addWidget(NewDefaultButton("btnGenerate", "Oluştur", [this] { GenerateClick(); }), 0, Qt::AlignLeft);
    layout->addWidget(lblStatus = new TElidedLabel("lblStatus", {}, Qt::ElideRight));
    layout->addWidget(preview, 1);
    layout->addLayout(NewOutputRow());
    // Has to come last: it reaches ShowCode, which touches the buttons, the status line and the
    // preview made above.
    KindChanged();
}

QWidget* TfrmDesignerTools::NewInputPanel()
{
    // The pages come before the list of QR kinds, which takes its rows from their captions.
    pagesQr = new TQrPages([this] { InputChanged(); });
    cmbKind = NewChoice("cmbKind", {}, [this] { KindChanged(); });
    // Rows follow KindTexts, so a row number serves both as index into that table and, in Kind(),
    // as TCodeKind. A new kind needs the same place in the table and in the enum.
    for (const TKindTexts& texts : KindTexts)
        cmbKind->addItem(texts.Caption);
    cmbKind->setFixedWidth(180);
    cmbQrKind = NewChoice("cmbQrKind", pagesQr->Captions(), [this] { KindChanged(); });
    cmbQrKind->setMaxVisibleItems(cmbQrKind->count());
    cmbQrKind->setFixedWidth(240);
    // A widget around the caption and the list lets KindChanged hide both at once.
    pnlQrKind = new QWidget;
    pnlQrKind->setLayout(Captioned("QR içeriği", cmbQrKind));
    pnlQrKind->layout()->setContentsMargins({});

    auto* kinds = new QHBoxLayout;
    kinds->setSpacing(12);
    kinds->addLayout(Captioned("Kod türü", cmbKind));
    kinds->addWidget(pnlQrKind);
    kinds->addStretch();

    auto* panel = new QWidget;
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 14, 0, 0);
    layout->setSpacing(10);
    layout->addLayout(kinds);
    layout->addWidget(pagesQr, 1);
    return panel;
}

QLayout* TfrmDesignerTools::NewOutputRow()
{
    btnSave = NewButton("btnSave", "Farklı Kaydet", [this] { SaveClick(); });
    btnCorel = NewButton("btnCorel", "CorelDRAW’a Aktar", [this] { TransferClick(TCodeTarget::Corel, "CorelDRAW"); });
    btnIllustrator = NewButton("btnIllustrator", "Illustrator’a Aktar",
                               [this] { TransferClick(TCodeTarget::Illustrator, "Illustrator"); });
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* button : {btnSave, btnCorel, btnIllustrator}) {
        button->setMinimumSize(160, 32);
        row->addWidget(button);
    }
    return row;
}

// Picks the page for the chosen kind. A barcode uses page 0 under its own caption: EAN-8 shows the
// plain text field as "GTIN-8 (7 veya 8 rakam)". The text typed there survives a change of kind,
// but the symbol does not.
void TfrmDesignerTools::KindChanged()
{
    const bool qr = Kind() == TCodeKind::Qr;
    pnlQrKind->setVisible(qr);
    pagesQr->ShowPage(qr ? cmbQrKind->currentIndex() : 0, KindTexts[cmbKind->currentIndex()].InputCaption);
    // Read after ShowPage, since both values depend on the page that shows. The larger one wins,
    // so fields that need more room than PanelHeight are not cut off.
    pnlInput->setFixedHeight(std::max(pagesQr->Current().PanelHeight, pnlInput->minimumSizeHint().height()));
    InputChanged();
}

void TfrmDesignerTools::InputChanged()
{
    ShowCode(std::nullopt, "İçeriği girip Oluştur düğmesine basın.");
}

// The symbol and its status text are complete before ShowCode runs. If the page or the encoder
// raises an error, the window ends up without a symbol and with the message in the status line.
void TfrmDesignerTools::GenerateClick()
{
    try {
        // Barcodes take this path too: page 0 returns its text unchanged, and BuildDesignerCode
        // interprets it by kind.
        const TDesignerCode code = BuildDesignerCode(Kind(), pagesQr->Current().BuildQrText());
        const QString name = Kind() == TCodeKind::Qr ? cmbQrKind->currentText() + " QR" : cmbKind->currentText();
        // Width and Height count modules, and ModuleMM turns them into millimetres: 40 modules of
        // 0.5 mm make 20 mm.
        QString status =
            Format("%s hazır  •  %.2f × %.2f mm", name, code.Width * code.ModuleMM, code.Height * code.ModuleMM);
        // For the EAN kinds the status also shows the text held by the symbol, to compare with
        // what was typed.
        if (Kind() == TCodeKind::Ean13 || Kind() == TCodeKind::Ean8)
            status += "  •  " + code.EncodedText;
        ShowCode(code, status);
    } catch (const std::exception& error) {
        ShowCode(std::nullopt, ErrorMessage(error));
    }
}

void TfrmDesignerTools::SaveClick()
{
    // Built before the dialog opens, so the file holds the symbol of the moment of the click.
    // value() needs a symbol, which the enabled button guarantees.
    const QByteArray content = SvgFileContent(FCode.value());
    const QString proposal =
        Kind() == TCodeKind::Qr ? pagesQr->Current().SvgFileName : KindTexts[cmbKind->currentIndex()].SvgFileName;
    const QString path =
        Dialogs().ChooseFileToSave(this, {"SVG vektör dosyası (*.svg)", "svg", proposal, "SVG Farklı Kaydet"});
    // No path was chosen; the symbol and the status stay as they are.
    if (path.isEmpty())
        return;
    WriteFileSafely(path, content);
    lblStatus->setText("SVG kaydedildi. " + QFileInfo(path).fileName());
}

void TfrmDesignerTools::TransferClick(TCodeTarget target, const QString& name)
{
    // A copy, because waiting for another application lets window messages, and so edits, through.
    const TDesignerCode code = FCode.value();
    lblStatus->setText(name + " bağlantısı kuruluyor ve SVG aktarılıyor…");
    // Draws the new text at once; a normal update would wait for the event loop, which the
    // transfer holds up.
    lblStatus->repaint();
    try {
        // Lives inside the try block, so it is gone before the catch block opens its warning.
        const TWaitCursor wait;
        TransferDesignerCode(FPlatform, target, code);
        lblStatus->setText(name + " belgesine SVG aktarıldı.");
    } catch (const std::exception& error) {
        lblStatus->setText(name + " aktarımı tamamlanamadı.");
        ShowWarning(this, lblStatus->text() + "\r\n" + ErrorMessage(error));
    }
}

TCodeKind TfrmDesignerTools::Kind() const
{
    return static_cast<TCodeKind>(cmbKind->currentIndex());
}

// The one place that assigns FCode. The preview is updated after the assignment because it paints
// from that member.
void TfrmDesignerTools::ShowCode(std::optional<TDesignerCode> code, const QString& status)
{
    FCode = std::move(code);
    for (QPushButton* button : {btnSave, btnCorel, btnIllustrator})
        button->setEnabled(FCode.has_value());
    lblStatus->setText(status);
    preview->update();
}
