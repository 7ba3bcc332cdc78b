/*
 * Shows a searchable list of installed fonts beside a preview of the user's own text. Updates form
 * a chain: RefillFontList rebuilds the list and calls UpdatePreview, which refreshes the button
 * and the coverage note and calls PreviewChanged, which redraws the sample. Each control enters
 * the chain at the step it affects: category and search at the first, the selected row at the
 * second, sample text and size at the last. The list itself holds the selection, which
 * SelectedFont reads.
 */
#include "designer/modules/fonts/window/uFontGuideForm.h"

#include "common/uFormat.h"
#include "designer/modules/fonts/uFontGuide.h"
#include "designer/modules/shared/uToolPanel.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

const QString CopyCaption = "Font Adını Kopyala";

} // namespace

TfrmFontGuide::TfrmFontGuide() : TToolWindow("Tavsiye Edilen Fontlar", {920, 620}, {711, 455})
{
    auto* columns = new QHBoxLayout;
    columns->setSpacing(16);
    AddToolPanel(this, windowTitle(), "Yüklü fontları karşılaştırın ve kendi metninizle önizleyin.")
        ->addLayout(columns);
    columns->addLayout(NewListColumn(), 1);
    columns->addLayout(NewPreviewColumn(), 2);
}

void TfrmFontGuide::showEvent(QShowEvent*)
{
    // Refilling on each show event asks for the installed fonts anew, and RefillFontList keeps the
    // selection where it can.
    RefillFontList();
}

QLayout* TfrmFontGuide::NewListColumn()
{
    cmbCategory = NewChoice("cmbCategory", {}, [this] { RefillFontList(); });
    // The captions go in unsorted because RefillFontList uses the row number as an index into
    // FontCategories().
    for (const TFontCategory& category : FontCategories())
        cmbCategory->addItem(category.Caption);
    edtSearch = NewEdit("edtSearch", {}, [this] { RefillFontList(); });
    lstFonts = new QListWidget;
    lstFonts->setObjectName("lstFonts");
    On(lstFonts, &QListWidget::currentRowChanged, [this] { UpdatePreview(); });

    auto* column = new QVBoxLayout;
    column->setSpacing(8);
    column->addLayout(Captioned("Kullanım alanı", cmbCategory));
    column->addLayout(Captioned("Font adıyla ara", edtSearch));
    column->addWidget(lblCount = NewNote({}, "lblCount"));
    column->addWidget(lstFonts, 1);
    return column;
}

QLayout* TfrmFontGuide::NewPreviewColumn()
{
    memoSample = NewMemo("memoSample", "Kemvar Tabela\nÇağdaş tasarım, ölçülü işçilik.\nÇĞİÖŞÜ çğıöşü", 400,
                         [this] { PreviewChanged(); });
    memoSample->setFixedHeight(72);
    cmbSize = NewChoice("cmbSize", {"16", "24", "36", "48", "64", "80", "96"}, [this] { PreviewChanged(); });
    cmbSize->setCurrentText("36");
    memoPreview = NewMemo("memoPreview", {});
    memoPreview->setReadOnly(true);

    QVBoxLayout* size = Captioned("Boyut (pt)", cmbSize);
    size->addStretch();
    auto* sample = new QHBoxLayout;
    sample->addLayout(Captioned("Örnek metin", memoSample), 1);
    sample->addLayout(size);

    auto* footer = new QHBoxLayout;
    footer->addWidget(lblCoverage = NewWrappedLabel({}, "lblCoverage"), 1);
    footer->addWidget(btnCopyName = NewButton("btnCopyName", CopyCaption, [this] { CopyNameClick(); }));
    btnCopyName->setMinimumWidth(150);

    auto* column = new QVBoxLayout;
    column->setSpacing(8);
    column->addLayout(sample);
    column->addWidget(memoPreview, 1);
    column->addLayout(footer);
    return column;
}

void TfrmFontGuide::RefillFontList()
{
    // Must be read before clear() removes the current item.
    const QString selected = SelectedFont();
    const QStringList fonts =
        ListFonts(FontCategories()[cmbCategory->currentIndex()], InstalledFonts(), edtSearch->text());

    // Clearing and refilling would otherwise emit currentRowChanged and run UpdatePreview on
    // passing states, including its glyph check; it is called once at the end instead.
    const QSignalBlocker quiet(lstFonts);
    lstFonts->clear();
    lstFonts->addItems(fonts);
    // indexOf gives -1 when the old font is filtered out, which max turns into the first row. In
    // an empty list row 0 does not exist and nothing is selected.
    lstFonts->setCurrentRow(std::max(static_cast<int>(fonts.indexOf(selected)), 0));
    lblCount->setText(fonts.isEmpty() ? "Font bulunamadı." : Format("%d yüklü font", fonts.size()));
    UpdatePreview();
}

void TfrmFontGuide::UpdatePreview()
{
    const QString name = SelectedFont();
    // Takes back the "Kopyalandı" that CopyNameClick leaves on the button, as it would not hold
    // for the newly selected font.
    btnCopyName->setText(CopyCaption);
    btnCopyName->setEnabled(!name.isEmpty());
    lblCoverage->setText(name.isEmpty() ? "Önizleme için bir font seçin." : CheckTurkishGlyphs(name));
    PreviewChanged();
}

void TfrmFontGuide::PreviewChanged()
{
    // Without a font the old sample must go, or it would seem to belong to the empty selection.
    if (SelectedFont().isEmpty()) {
        memoPreview->clear();
        return;
    }
    QFont font(QStringList{SelectedFont()}, cmbSize->currentText().toInt());
    font.setStyleStrategy(QFont::NoFontMerging); // A missing letter must look missing.
    memoPreview->setFont(font);
    memoPreview->setPlainText(memoSample->toPlainText());
}

void TfrmFontGuide::CopyNameClick()
{
    QGuiApplication::clipboard()->setText(SelectedFont());
    // Stays until the next UpdatePreview; changing only the sample text or size does not reset it.
    btnCopyName->setText("Kopyalandı");
}

QString TfrmFontGuide::SelectedFont() const
{
    return lstFonts->currentItem() ? lstFonts->currentItem()->text() : QString();
}
