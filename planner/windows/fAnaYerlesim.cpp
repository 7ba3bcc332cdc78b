/*
 * Builds the menus, the banner and the two panels once, then places the panels by hand inside the
 * scroll area. The event filter calls YerlesimiGuncelle when the scroll area is resized or when
 * the panels' container gets a layout request. That method picks one or two columns from the width
 * and sizes the container to match.
 */
#include "planner/windows/fAna.h"

#include <QEvent>
#include <QMenuBar>

namespace {

constexpr int KenarBoslugu = 20;
constexpr int KaydirmaCubuguPayi = 12;
// Compared with the width left after margins and scroll bar, so two columns need a scroll area of
// 660 + 2 * 20 + 12 = 712 pixels.
constexpr int IkiSutunGenisligi = 660;
constexpr int EnKucukOnizleme = 300;
constexpr int DugmeYuksekligi = 30;

QMenu* MenuEkle(QMenuBar* cubuk, const char* ad, const QString& baslik)
{
    QMenu* menu = cubuk->addMenu(baslik);
    menu->setObjectName(ad);
    return menu;
}

QLabel* BannerYazisi(const char* ad, const QString& metin, const QFont& yazitipi, const QColor& renk)
{
    QLabel* yazi = NewLabel(metin, ad);
    yazi->setFont(yazitipi);
    SetTextColour(yazi, renk);
    return yazi;
}

} // namespace

void TfrmAna::MenuleriKur()
{
    menuBar()->setObjectName("AnaMenu");
    // The first two menus are kept in members because ArayuzDurumunuGuncelle disables them without
    // data; the help menu stays available and needs no member.
    menuUrunler = MenuEkle(menuBar(), "menuUrunler", "Ürünler");
    AddMenuItem(menuUrunler, "menuUrunListesi", "Ürün Listesi", [this] { MalzemeKatalogunuAc(kaListe); });
    AddMenuItem(menuUrunler, "menuUrunEkle", "Ürün Ekle", [this] { MalzemeKatalogunuAc(kaYeni); });
    AddMenuItem(menuUrunler, "menuExcelYukle", "Excel'den Ürün Yükle", [this] { MalzemeKatalogunuAc(kaExcelYukle); });

    menuIsKayitlari = MenuEkle(menuBar(), "menuIsKayitlari", "İş Kayıtları");
    AddMenuItem(menuIsKayitlari, "menuIsGecmisi", "Müşteri, Teklif ve Servis", [this] { IsKayitlariniAc(false); });
    AddMenuItem(menuIsKayitlari, "menuYedekAl", "Yerel Yedek Al", [this] { YerelYedekAl(); });
    AddMenuItem(menuIsKayitlari, "menuYedekYukle", "Yedekten Geri Yükle", [this] { YedektenGeriYukle(); });

    QMenu* yardim = MenuEkle(menuBar(), "menuYardim", "Yardım");
    AddMenuItem(yardim, "menuVideolar", "Kullanım Videoları", [this] { KullanimVideolari(); });
    AddMenuItem(yardim, "menuHakkinda", "Program Hakkında", [this] { ProgramHakkinda(); });
}

void TfrmAna::KontrolleriKur()
{
    for (QPushButton* dugme : {FHesapla, FPdf, FTeklifeEkle})
        dugme->setMinimumHeight(DugmeYuksekligi);
    // As part of the input panel's own layout the button counts towards the panel's sizeHint, from
    // which YerlesimiGuncelle takes the height.
    FGirdiPaneli->layout()->addWidget(FHesapla);
    SonucPaneliniKur();

    // Has no layout of its own: YerlesimiGuncelle sets the geometry of both panels, and a change
    // in their size needs arrives here as a LayoutRequest.
    auto* paneller = new QWidget;
    FGirdiPaneli->setParent(paneller);
    FSonucPaneli->setParent(paneller);
    FKaydirma->setWidget(paneller);
    // Not needed, since the panels are always fitted to the width; even the minimum window width
    // of 380 leaves 380 - 52 = 328 pixels for them.
    FKaydirma->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FKaydirma->installEventFilter(this);
    paneller->installEventFilter(this);

    setCentralWidget(new QWidget);
    auto* sutun = new QVBoxLayout(centralWidget());
    sutun->setContentsMargins({});
    sutun->setSpacing(0);
    sutun->addWidget(BannerKur());
    sutun->addWidget(FKaydirma);
    setMinimumSize(380, 360);
}

QWidget* TfrmAna::BannerKur()
{
    auto* banner = new QWidget;
    banner->setObjectName("Banner");
    banner->setFixedHeight(88);
    SetBackground(banner, QColor(0xFF162E42));

    auto* metin = new QVBoxLayout(banner);
    metin->setObjectName("BannerMetni");
    metin->setContentsMargins(20, 10, 20, 10);
    metin->setAlignment(Qt::AlignVCenter);
    metin->addWidget(BannerYazisi("lblProgramAdi", "ZORVALEN", UiFont(27, true), Qt::white));
    metin->addWidget(BannerYazisi("lblProgramAciklamasi", "Zorvalen üretim planlama ve kesim hesabı", UiFont(13),
                                  QColor(0xFFD4E2EC)));
    return banner;
}

void TfrmAna::SonucPaneliniKur()
{
    FSonucPaneli->setObjectName("FSonucPaneli");
    FOzet->setMinimumHeight(180);

    auto* sutun = new QVBoxLayout(FSonucPaneli);
    sutun->setContentsMargins({});
    sutun->setSpacing(8);
    sutun->addWidget(NewHeading("Teknik önizleme", 23, "lblOnizlemeBaslik"));
    sutun->addWidget(FDurum);
    sutun->addWidget(FOnizleme);
    // The stretch gives spare height to the recipe; the preview keeps the fixed height that
    // YerlesimiGuncelle sets.
    sutun->addWidget(FOzet, 1);
    sutun->addWidget(FPdf);
    sutun->addWidget(FTeklifeEkle);
}

/// The panels stand side by side where there is room, and else one below the other.
void TfrmAna::YerlesimiGuncelle()
{
    // The scroll bar's share is taken off whether or not the bar is visible, so its coming and
    // going does not change the column widths.
    const int genislik = std::max(150, FKaydirma->width() - 2 * KenarBoslugu - KaydirmaCubuguPayi);
    const int yukseklik = FKaydirma->height() - 2 * KenarBoslugu;
    const bool ikiSutun = genislik >= IkiSutunGenisligi;
    // Has to come before the panel's sizeHint is read below. The height passed leaves a full
    // margin above the panel and half a margin below, as in the resize at the end.
    FGirdiPaneli->YuksekligeSigdir(FKaydirma->height() - KenarBoslugu - KenarBoslugu / 2);

    // In a scroll area 760 wide, genislik is 708: the inputs get 297 pixels, the gap 20 and the
    // result the remaining 391. The cap of 360 takes effect from a genislik of about 857.
    const int girdiGenisligi = ikiSutun ? std::min(360, qRound(0.42 * genislik)) : genislik;
    const QRect girdi(KenarBoslugu, KenarBoslugu, girdiGenisligi, FGirdiPaneli->sizeHint().height());
    QRect sonuc =
        girdi.translated(ikiSutun ? QPoint(girdi.width() + KenarBoslugu, 0) : QPoint(0, girdi.height() + KenarBoslugu));
    // QRect counts its right edge as the last pixel inside, hence the -1.
    sonuc.setRight(KenarBoslugu + genislik - 1);

    // Set before the result panel is measured, because its minimum height includes the preview.
    // With a yukseklik of 800 two columns give 0.6 * 660 = 396; with 600 the product is 276 and
    // the minimum of 300 applies.
    FOnizleme->setFixedHeight(ikiSutun ? std::max(EnKucukOnizleme, qRound(0.6 * (yukseklik - 140))) : EnKucukOnizleme);
    // The status label wraps, so the height needed depends on the width, which must be final by
    // now.
    sonuc.setHeight(std::max(yukseklik, FSonucPaneli->layout()->minimumHeightForWidth(sonuc.width())));

    FGirdiPaneli->setGeometry(girdi);
    FSonucPaneli->setGeometry(sonuc);
    // The union reaches down to the lower of the two panels, whichever that is.
    FKaydirma->widget()->resize(KenarBoslugu + genislik, (girdi | sonuc).bottom() + KenarBoslugu / 2);
}

bool TfrmAna::eventFilter(QObject* nesne, QEvent* olay)
{
    // A layout request comes when a panel needs another height, as it does for a long status text.
    if (olay->type() == (nesne == FKaydirma ? QEvent::Resize : QEvent::LayoutRequest))
        YerlesimiGuncelle();
    // The base class lets the event through, so the watched widgets still handle it themselves.
    return QMainWindow::eventFilter(nesne, olay);
}
