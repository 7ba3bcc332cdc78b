/*
 * Browses one kind of catalog material in a grid, shows the selected record in a field panel, and
 * adds, edits, imports or exports records. Choosing a kind refills the grid, and the row selected
 * there decides which record the panel is built for. An edit locks the grid and the other commands
 * until it is saved or cancelled; saving reads the panel, stores the values and reloads the list
 * around the returned id. The commands rely on the database that Hazirla supplies.
 */
#include "planner/windows/fMalzemeKatalogu.h"

#include "common/uFormat.h"
#include "common/ui/uDialogs.h"
#include "common/ui/uWidgets.h"
#include "planner/core/uMalzemeExcel.h"
#include "planner/windows/uAlanPaneli.h"
#include "planner/windows/uPencereAraclari.h"

#include <QHeaderView>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTableView>
#include <QTimer>

namespace {

// The last entry is the number of columns, so a new column belongs before it.
enum TSutun { AdSutunu, DurumSutunu, SutunAdedi };

constexpr int KenarPayi = 16;
constexpr int DugmeAraligi = 8;
constexpr int DugmeYuksekligi = 32;

constexpr const char* ExcelSuzgeci = "Excel çalışma kitabı (*.xlsx)";

QBoxLayout* PanelYerlesimi(const char* ad, QBoxLayout::Direction yon, int aralik)
{
    auto* panel = new QWidget;
    panel->setObjectName(ad);
    auto* yerlesim = new QBoxLayout(yon, panel);
    yerlesim->setContentsMargins({});
    yerlesim->setSpacing(aralik);
    return yerlesim;
}

QPushButton* DugmeEkle(QBoxLayout* satir, const char* ad, const QString& baslik, int genislik, THandler tiklandi)
{
    QPushButton* dugme = NewButton(ad, baslik, std::move(tiklandi));
    // The given width is only a lower bound: a size hint of 140 by 26 with a width of 112 gives a
    // minimum of 140 by 32, so a long caption is not cut off.
    dugme->setMinimumSize(dugme->sizeHint().expandedTo({genislik, DugmeYuksekligi}));
    satir->addWidget(dugme);
    return dugme;
}

} // namespace

/// The grid's rows.
class TKatalogTablosu : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The list is in row order, which lets a selected row number index it directly.
    const std::vector<TMalzemeOzet>& Liste() const { return FListe; }

    void Doldur(std::vector<TMalzemeOzet> liste)
    {
        // The reset makes the view forget its selection together with the old rows, so whoever
        // fills the table has to select a row again.
        beginResetModel();
        FListe = std::move(liste);
        endResetModel();
    }

    // The table is flat: a valid parent is a cell, and cells have no children.
    int rowCount(const QModelIndex& ust) const override { return ust.isValid() ? 0 : static_cast<int>(FListe.size()); }
    int columnCount(const QModelIndex& ust) const override { return ust.isValid() ? 0 : SutunAdedi; }

    QVariant data(const QModelIndex& hucre, int rol) const override
    {
        return hucre.isValid() && rol == Qt::DisplayRole ? GridDegerGetir(hucre.row(), hucre.column()) : QVariant();
    }

    QVariant headerData(int sutun, Qt::Orientation yon, int rol) const override
    {
        if (yon != Qt::Horizontal || rol != Qt::DisplayRole)
            return {};
        return QString(sutun == AdSutunu ? "Malzeme adı" : "Durum");
    }

private:
    QString GridDegerGetir(int satir, int sutun) const
    {
        const TMalzemeOzet& kayit = FListe[satir];
        return sutun == AdSutunu ? kayit.Ad : kayit.Aktif ? "Aktif" : "Pasif";
    }

    std::vector<TMalzemeOzet> FListe;
};

TfrmMalzemeKatalogu::TfrmMalzemeKatalogu(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmMalzemeKatalogu");
    setWindowTitle("Malzeme kataloğu");
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    auto* yerlesim = new QVBoxLayout(this);
    yerlesim->setContentsMargins(KenarPayi, 10, KenarPayi, 12);
    yerlesim->setSpacing(12);
    yerlesim->addWidget(UstPaneliKur());
    yerlesim->addWidget(OrtaPaneliKur(), 1);
    yerlesim->addWidget(AltPaneliKur());

    // Smaller than the wide arrangement needs, because the narrow one takes over on the way there.
    setMinimumSize(420, 520);
    EkranaOrtala(*this, {1060, 720});
}

QWidget* TfrmMalzemeKatalogu::UstPaneliKur()
{
    // The position in this list is cast to TMalzemeTuru later, and FTur indexes the same names for
    // the export file, so the names must stay in the order of that enum.
    TurSecimi = NewChoice("TurSecimi", {MalzemeTuruAdlari.begin(), MalzemeTuruAdlari.end()}, [this] { TurDegisti(); });
    TurSecimi->setMinimumHeight(DugmeYuksekligi);
    TurSecimi->setAccessibleName("Malzeme türü");

    auto* kayitDugmeleri = new QHBoxLayout;
    btnYeni = DugmeEkle(kayitDugmeleri, "btnYeni", "Yeni malzeme", 112, [this] { YeniKayit(); });
    btnDuzenle = DugmeEkle(kayitDugmeleri, "btnDuzenle", "Düzenle", 100, [this] { Duzenle(); });
    auto* excelDugmeleri = new QHBoxLayout;
    btnExcelAktar = DugmeEkle(excelDugmeleri, "btnExcelAktar", "Excel'e Aktar", 112, [this] { ExcelAktar(); });
    btnExcelYukle =
        DugmeEkle(excelDugmeleri, "btnExcelYukle", "Excel'den Malzeme Yükle", 160, [this] { ExcelYukle(); });

    FDugmeYerlesimi = new QHBoxLayout;
    FDugmeYerlesimi->setSpacing(DugmeAraligi);
    FDugmeYerlesimi->setAlignment(Qt::AlignLeft);
    // The buttons of a pair stay side by side in both arrangements; FormResize turns only the
    // outer layout, which puts one pair below the other.
    for (QHBoxLayout* grup : {kayitDugmeleri, excelDugmeleri}) {
        grup->setAlignment(Qt::AlignLeft);
        FDugmeYerlesimi->addLayout(grup);
    }

    QBoxLayout* yerlesim = PanelYerlesimi("UstPanel", QBoxLayout::TopToBottom, 4);
    yerlesim->addWidget(NewLabel("Malzeme türü", "lblTur"));
    yerlesim->addWidget(TurSecimi);
    yerlesim->addSpacing(4);
    yerlesim->addLayout(FDugmeYerlesimi);
    return yerlesim->parentWidget();
}

QWidget* TfrmMalzemeKatalogu::OrtaPaneliKur()
{
    GridiKur();
    AlanKutusu = NewScrollBox("AlanKutusu");
    AlanKutusu->setWidgetResizable(true);

    FOrtaYerlesim = PanelYerlesimi("OrtaPanel", QBoxLayout::LeftToRight, 12);
    FOrtaYerlesim->addWidget(KayitGridi);
    FOrtaYerlesim->addWidget(AlanKutusu, 1);
    return FOrtaYerlesim->parentWidget();
}

void TfrmMalzemeKatalogu::GridiKur()
{
    FKayitlar = new TKatalogTablosu(this);
    KayitGridi = new QTableView;
    KayitGridi->setObjectName("KayitGridi");
    KayitGridi->setModel(FKayitlar);
    KayitGridi->setAlternatingRowColors(true);
    KayitGridi->setSelectionBehavior(QAbstractItemView::SelectRows);
    KayitGridi->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab moves on to the next control instead of stepping through the cells.
    KayitGridi->setTabKeyNavigation(false);
    KayitGridi->setWordWrap(false);
    KayitGridi->verticalHeader()->hide();
    KayitGridi->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    KayitGridi->horizontalHeader()->setHighlightSections(false);
    KayitGridi->setColumnWidth(DurumSutunu, 96);
    // The selection model comes into being with setModel, so the connection has to follow that
    // call. Giving the grid another model would replace it and lose this connection.
    connect(KayitGridi->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            Guarded(this, [this] { KayitDegisti(); }));
}

QWidget* TfrmMalzemeKatalogu::AltPaneliKur()
{
    constexpr int Genislik = 82;
    QBoxLayout* yerlesim = PanelYerlesimi("AltPanel", QBoxLayout::LeftToRight, DugmeAraligi);
    btnKaydet = DugmeEkle(yerlesim, "btnKaydet", "Kaydet", Genislik, [this] { Kaydet(); });
    btnVazgec = DugmeEkle(yerlesim, "btnVazgec", "Vazgeç", Genislik, [this] { Vazgec(); });
    yerlesim->addStretch();
    btnKapat = DugmeEkle(yerlesim, "btnKapat", "Kapat", Genislik, [this] { Kapat(); });
    return yerlesim->parentWidget();
}

// The database is set before TurDegisti, which returns at once without it. Through TurDegisti the
// list is read afresh at each call, for the kind still chosen in the box.
void TfrmMalzemeKatalogu::Hazirla(TdmVeritabani& veritabani, TKatalogAcilisEylemi eylem)
{
    FVeritabani = &veritabani;
    FAcilisEylemi = eylem;
    FDegisti = false;
    FormResize();
    TurDegisti();
}

void TfrmMalzemeKatalogu::done(int sonuc)
{
    // Escape and the close button of the title bar also arrive here by way of reject, so this one
    // check holds the window open during an edit for them as well.
    if (FormCloseQuery())
        QDialog::done(sonuc);
}

void TfrmMalzemeKatalogu::resizeEvent(QResizeEvent* olay)
{
    QDialog::resizeEvent(olay);
    FormResize();
}

void TfrmMalzemeKatalogu::showEvent(QShowEvent* olay)
{
    QDialog::showEvent(olay);
    // Qt does not allow exceptions to leave an event handler, so a failure while the opening
    // action starts is dealt with here.
    Attempt(this, {}, [this] { FormShow(); });
}

void TfrmMalzemeKatalogu::FormResize()
{
    constexpr int YanYanaEnAz = 700, EnYuksekUstGrid = 200, KaydirmaPayi = 22, EnDarAdSutunu = 125;
    // A window 1060 wide leaves 1028 and is arranged side by side, with the grid at 1028 * 49 /
    // 100 = 503. The change comes at a window width of 732, which leaves exactly 700. In the
    // narrow arrangement a middle part 400 high gives the grid 152, and from 527 on it stays at
    // 200.
    const int ortaGenislik = width() - 2 * KenarPayi;
    const bool genis = ortaGenislik >= YanYanaEnAz;
    for (QBoxLayout* yerlesim : {FDugmeYerlesimi, FOrtaYerlesim})
        yerlesim->setDirection(genis ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    layout()->activate(); // The height that is left depends on the rows of buttons.

    const int ortaYukseklik = FOrtaYerlesim->parentWidget()->height();
    const QSize grid = genis ? QSize(ortaGenislik * 49 / 100, ortaYukseklik)
                             : QSize(ortaGenislik, std::min(ortaYukseklik * 38 / 100, EnYuksekUstGrid));
    // Equal minimum and maximum fix the grid along the direction of the layout and leave the other
    // direction free. Both limits are set for both directions each time, or else those of the
    // previous arrangement would remain after a switch.
    KayitGridi->setMinimumSize(genis ? grid.width() : 0, genis ? 0 : grid.height());
    KayitGridi->setMaximumSize(genis ? grid.width() : QWIDGETSIZE_MAX, genis ? QWIDGETSIZE_MAX : grid.height());
    // The name column gets what is left over: 503 - 96 - 22 = 385 with the status column at its
    // initial width. Widening the status column cannot push it below 125 here.
    KayitGridi->setColumnWidth(
        AdSutunu, std::max(grid.width() - KayitGridi->columnWidth(DurumSutunu) - KaydirmaPayi, EnDarAdSutunu));
}

void TfrmMalzemeKatalogu::FormShow()
{
    // The action is taken out before it runs, so a later show event finds kaListe and does not
    // repeat it.
    const TKatalogAcilisEylemi eylem = std::exchange(FAcilisEylemi, kaListe);
    if (eylem == kaYeni)
        YeniKayit();
    else if (eylem == kaExcelYukle) // Only once the window is on the screen can a dialog open in front of it.
        QTimer::singleShot(0, this, Guarded(this, [this] { ExcelYukle(); }));
}

void TfrmMalzemeKatalogu::TurDegisti()
{
    if (!FVeritabani)
        return;
    // Should the new list fail to load, no row of the old kind may be taken for a record of the new one.
    FKayitlar->Doldur({});
    // A model reset clears the selection without a selectionChanged signal, so the panel has to be
    // emptied by this call. It comes before FTur changes, so that no fields of the old kind stand
    // beside the new one.
    KayitDegisti();
    FTur = static_cast<TMalzemeTuru>(TurSecimi->currentIndex());
    KayitlariListele();
}

void TfrmMalzemeKatalogu::KayitlariListele(std::int64_t secilecekKimlik)
{
    {
        // Selecting a row below raises selectionChanged, which KayitDegisti ignores while the flag
        // is set; the record is then read once, by the call after the block. The flag goes back
        // even if the query throws, since otherwise later selections would be ignored too.
        const QScopedValueRollback yukleniyor(FYukleniyor, true);
        // The query finishes before the table is touched, so a failed reload leaves the rows as
        // they were.
        FKayitlar->Doldur(FVeritabani->KatalogListesi(FTur));
        const auto& liste = FKayitlar->Liste();
        const auto kayit = std::ranges::find(liste, secilecekKimlik, &TMalzemeOzet::Kimlik);
        // An id that is not in the list, such as the default 0, leads to row 0. In an empty list
        // that row does not exist, the index is invalid and nothing gets selected.
        const QModelIndex hucre =
            FKayitlar->index(kayit == liste.end() ? 0 : static_cast<int>(kayit - liste.begin()), AdSutunu);
        KayitGridi->selectionModel()->setCurrentIndex(hucre,
                                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        KayitGridi->scrollTo(hucre);
    }
    KayitDegisti();
}

std::int64_t TfrmMalzemeKatalogu::SeciliKimlik() const
{
    const QModelIndexList secim = KayitGridi->selectionModel()->selectedRows();
    return secim.isEmpty() ? 0 : FKayitlar->Liste().at(secim.front().row()).Kimlik;
}

void TfrmMalzemeKatalogu::KayitDegisti()
{
    if (FYukleniyor)
        return;
    // The edit ends even when the record cannot be read, or else the window could never be closed.
    const auto bitis = qScopeGuard([this] { DuzenlemeModunuAyarla(false); });
    // Emptying comes first: if reading the record then throws, the guard runs with FKimlik at 0
    // and editing stays disabled.
    AlanEditorleriniKaldir();
    if (const std::int64_t kimlik = SeciliKimlik())
        AlanEditorleriniKur(kimlik);
}

void TfrmMalzemeKatalogu::AlanEditorleriniKur(std::int64_t kimlik)
{
    // If the constructor throws, nothing has been assigned yet, so AlanPaneli, the box and FKimlik
    // still agree with each other.
    AlanPaneli = new TAlanPaneli(*FVeritabani, FTur, kimlik);
    AlanKutusu->setWidget(AlanPaneli); // Deletes the old panel and scrolls to the top.
    FKimlik = kimlik;
}

void TfrmMalzemeKatalogu::AlanEditorleriniKaldir()
{
    // Cleared before setWidget deletes the panel it points to.
    AlanPaneli = nullptr;
    AlanKutusu->setWidget(new QWidget); // A box without any content would keep its scroll bar.
    FKimlik = 0;
}

void TfrmMalzemeKatalogu::DuzenlemeModunuAyarla(bool duzenleniyor)
{
    // True only on the step from editing to not editing. This method also runs with false after
    // plain selection changes, and those must not pull the focus into the grid.
    const bool bitti = std::exchange(FDuzenleniyor, duzenleniyor) && !duzenleniyor;
    for (QWidget* kontrol :
         std::initializer_list<QWidget*>{TurSecimi, KayitGridi, btnYeni, btnExcelAktar, btnExcelYukle, btnKapat})
        kontrol->setEnabled(!duzenleniyor);
    btnDuzenle->setEnabled(!duzenleniyor && FKimlik != 0);
    btnKaydet->setEnabled(duzenleniyor);
    btnVazgec->setEnabled(duzenleniyor);
    if (AlanPaneli)
        AlanPaneli->setEnabled(duzenleniyor);
    if (bitti)
        KayitGridi->setFocus();
}

void TfrmMalzemeKatalogu::DuzenlemeyeBasla(std::int64_t kimlik)
{
    AlanEditorleriniKur(kimlik);
    // Reading the record comes before this, so a failed read starts no edit. The focus comes after
    // it, because a disabled panel cannot take it.
    DuzenlemeModunuAyarla(true);
    AlanPaneli->setFocus();
}

void TfrmMalzemeKatalogu::YeniKayit()
{
    DuzenlemeyeBasla(0);
}

void TfrmMalzemeKatalogu::Duzenle()
{
    if (const std::int64_t kimlik = SeciliKimlik())
        DuzenlemeyeBasla(kimlik);
}

void TfrmMalzemeKatalogu::Kaydet()
{
    // A rejected entry or a failed save throws here, and the edit stays open with the typed
    // values. With FKimlik at 0 a new record is stored, and the returned id lets the reload select
    // it.
    const std::int64_t kimlik = FVeritabani->KatalogKaydet(FTur, FKimlik, AlanPaneli->DegerleriOku());
    FDegisti = true;
    // The edit ends before the reload, so that a failing list query does not leave a stored record
    // looking unsaved.
    DuzenlemeModunuAyarla(false);
    KayitlariListele(kimlik);
}

void TfrmMalzemeKatalogu::Vazgec()
{
    // The grid has kept its row during the edit, so this rebuilds the panel from that record and
    // drops what was typed. After a cancelled new record, the one selected before comes back.
    KayitDegisti();
}

void TfrmMalzemeKatalogu::Kapat()
{
    accept();
}

void TfrmMalzemeKatalogu::ExcelAktar()
{
    const QString dosya =
        Dialogs().ChooseFileToSave(this, {ExcelSuzgeci, "xlsx", Format("%s.xlsx", MalzemeTuruAdlari[FTur])});
    if (dosya.isEmpty())
        return;
    Attempt(this, "Excel dosyası kaydedilemedi. ", [&] {
        MalzemeleriExceleAktar(*FVeritabani, FTur, dosya);
        // Inside the Attempt, so that it appears only when the export has got through.
        ShowInformation(this, "Excel dosyası kaydedildi.");
    });
}

void TfrmMalzemeKatalogu::ExcelYukle()
{
    const QString dosya = Dialogs().ChooseFileToOpen(this, {ExcelSuzgeci});
    if (dosya.isEmpty())
        return;
    TYuklemeSonucu sonuc;
    // After a failed import the method ends here, with FDegisti and the list unchanged.
    if (!Attempt(this, "Excel aktarımı tamamlanamadı. ",
                 [&] { sonuc = MalzemeleriExceldenYukle(*FVeritabani, FTur, dosya); }))
        return;
    FDegisti = true;
    // No id is passed, so the first row is selected after an import, whereas a save stays on its
    // record.
    KayitlariListele();
    ShowInformation(this, Format("%d malzeme eklendi, %d malzeme güncellendi.", sonuc.Eklenen, sonuc.Guncellenen));
}
