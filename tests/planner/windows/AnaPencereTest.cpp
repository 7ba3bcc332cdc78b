/*
 * Drives the main window as a user would and checks the status text, the recipe, the preview and
 * the enabled controls after each step. File dialogs and questions get their answers from
 * Diyaloglar, which must be filled before the click that opens them. Bas clicks a control and
 * returns the messages this raised, so an empty string means that nothing was reported. Some tests
 * change the database file directly with Sql while the window is open, to see when the window
 * reads it again.
 */
#include "tests/planner/windows/uZorvalenTesti.h"

#include <QDesktopServices>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>

using testing::_;
using testing::ElementsAre;

namespace {

const QString Eskidi = "Girdiler değişti. Sonucu yenilemek için Hesapla düğmesine basın.";

class AnaPencere : public TZorvalenTesti {
protected:
    // An empty recipe stands for "no result", which is what SonucVar builds on.
    const TBelge& Recete() const { return Kullanici.Find<TReceteGorunumu>("FOzet").Recete(); }

    /// Checks that the buttons, the recipe and the preview agree on it.
    bool SonucVar() const
    {
        const bool gorunuyor = !Recete().empty();
        const QImage onizleme = Kullanici.Find("FOnizleme").grab().toImage();
        // The colour is what the centre of the preview shows while there is no recipe. Comparing
        // two booleans catches both a drawing left behind without a recipe and a recipe without a
        // drawing.
        EXPECT_EQ(onizleme.pixel(onizleme.rect().center()) != 0xFFF7F9FC, gorunuyor);
        EXPECT_EQ(Etkinler({"FPdf", "FTeklifeEkle"}), gorunuyor ? "FPdf FTeklifeEkle" : "");
        return gorunuyor;
    }
};

/// The window over a database on a disk that the test can break.
class AnaPencereArizaliDiskte : protected TArizaliDisk, public AnaPencere {};

} // namespace

TEST_F(AnaPencere, ANewUserPicksAnLedCalculatesAndSavesThePdf)
{
    EXPECT_EQ(Kullanici.Text("FDurum"), "Kullanılacak LED modelini seçip Hesapla düğmesine basın.");
    EXPECT_EQ(Bas("FHesapla"), "Stoktan kullanılacak LED modelini seçiniz.");
    EXPECT_FALSE(SonucVar());

    Hesapla();
    ASSERT_TRUE(SonucVar());
    EXPECT_EQ(Kullanici.Text("FLedSecimi"), Regional("Örnek LED 96 cm / 12 V (96,0 cm, 12 V)"));
    EXPECT_EQ(Recete().at(1).Metin, Regional("1 adet kasa · 120,0 × 80,0 cm"));

    // No file is queued yet, so the dialog returns none, and that must pass without a message.
    EXPECT_EQ(Bas("FPdf"), "") << "cancelled";
    EXPECT_EQ(Diyaloglar.LastFileDialog.FileName, "Zorvalen-uretim-recetesi.pdf");
    // The queued names are used in turn: the folder "yok" does not exist, so the first save fails
    // and the second, made from the same result, succeeds.
    Diyaloglar.Files = {Klasor.Path("yok/a.pdf"), Klasor.Path("a.pdf")};
    EXPECT_TRUE(Bas("FPdf").startsWith("PDF kaydedilemedi. Dosya yazılamadı"));
    EXPECT_EQ(Bas("FPdf"), "PDF kaydedildi.\r\n" + Klasor.Path("a.pdf"));
    // Finding the last line of the recipe in the PDF shows that the text was written to its end.
    EXPECT_TRUE(PdfText(Klasor.Path("a.pdf")).contains(Recete().back().Metin));
}

TEST_F(AnaPencere, EveryEditMakesTheResultStale)
{
    // Calculates afresh before each edit, since an edit can only be seen to remove a result that
    // exists.
    const auto dene = [this](const char* ad, const std::function<void()>& duzenle) {
        Hesapla();
        duzenle();
        EXPECT_FALSE(SonucVar()) << ad;
        EXPECT_EQ(Kullanici.Text("FDurum"), Eskidi) << ad;
    };
    // Even a space counts as an edit: the result goes stale with the text, whether or not the
    // number in it changes.
    for (const char* ad : {"FEn", "FBoy", "FAdet", "FRenk", "FBosluk", "FAralik"})
        dene(ad, [&] { QTest::keyClick(&Kullanici.Find(ad), Qt::Key_Space); });
    for (const char* ad : {"FKumas", "FLevha", "FYon", "FLedSecimi", "FGerilim", "FMekan"})
        dene(ad, [&] { Kullanici.Choose(ad, 1); });
    // Profile 3 comes before FCiftLed because the check box is disabled with a profile such as the
    // one at index 1.
    dene("FProfil", [&] { Kullanici.Choose("FProfil", 3); });
    dene("FCiftLed", [&] { Kullanici.Click("FCiftLed"); });
}

TEST_F(AnaPencere, ARefusedInputIsNamedAndRemovesTheResult)
{
    // Four values lie just one step outside their range, such as 6001 for a limit of 6000; "80,5"
    // is within its range but not a whole number.
    const std::tuple<const char*, const char*, QString> durumlar[] = {{"FEn", "6001", "En 1 ile 6000"},
                                                                      {"FBoy", "80,5", "Boy 1 ile 6000"},
                                                                      {"FAdet", "1000", "Adet 1 ile 999"},
                                                                      {"FBosluk", "-1", "LED kenar boşluğu 0 ile 6000"},
                                                                      {"FAralik", "0", "LED sıra aralığı 1 ile 6000"}};
    for (const auto& [ad, metin, sinirlar] : durumlar) {
        // The valid text is put back at the end of the round, so only one field is wrong at a
        // time.
        const QString gecerli = Kullanici.Text(ad);
        Kullanici.Type(ad, metin);
        // With an LED chosen, the missing choice cannot be the reason for the refusal.
        Kullanici.Choose("FLedSecimi", 0);
        EXPECT_EQ(Bas("FHesapla"), sinirlar + " arasında bir tam sayı olmalıdır.");
        Kullanici.Type(ad, gecerli);
    }

    Hesapla();
    // The allowance is written behind the open window, so the refusal shows that a calculation
    // reads this setting from the database again. The result of the calculation just before must
    // disappear as well.
    Sql(Dosya, "INSERT INTO firma_ayarlari (firma_unvani, testere_payi_mm) VALUES ('A', 5000)");
    EXPECT_EQ(Bas("FHesapla"), "1. kalemde Üst, testere payıyla stok boyuna sığmıyor.");
    EXPECT_EQ(Kullanici.Text("FDurum"), "1. kalemde Üst, testere payıyla stok boyuna sığmıyor.");
    EXPECT_FALSE(SonucVar());
}

TEST_F(AnaPencere, ChoicesFollowTheProfileTheLocationAndTheVoltage)
{
    Kullanici.Choose("FProfil", 3);
    Kullanici.Click("FCiftLed");
    EXPECT_EQ(Kullanici.Text("FAralik"), "160");
    // A double-sided box has no back sheet, so that choice is disabled while the second LED plane
    // becomes available.
    EXPECT_EQ(Etkinler({"FLevha", "FCiftLed"}), "FCiftLed");
    Kullanici.Choose("FProfil", 1);
    EXPECT_EQ(Etkinler({"FLevha", "FCiftLed"}), "FLevha");
    // Disabling the box is not enough: a tick left in it would be a setting that the user could no
    // longer take back.
    EXPECT_FALSE(Kullanici.Find<QCheckBox>("FCiftLed").isChecked());

    Kullanici.Choose("FLedSecimi", 0);
    Kullanici.Choose("FGerilim", 1);
    // The chosen LED was for the other voltage, so it is dropped and not replaced by a similar
    // one.
    EXPECT_EQ(Kullanici.Text("FLedSecimi"), "");
    Kullanici.Choose("FLedSecimi", 2);
    Kullanici.Choose("FMekan", 1);
    // The 24 V model is also offered outdoors, so a change of location keeps it, while the fabric
    // and sheet lists shrink to the outdoor materials.
    EXPECT_TRUE(Kullanici.Text("FLedSecimi").startsWith("Örnek LED 48 cm / 24 V"));
    EXPECT_EQ(Kullanici.Items("FKumas"), QStringList{"Dış mekân UV vinil"});
    EXPECT_EQ(Kullanici.Items("FLevha"), QStringList{"4 mm alüminyum kompozit"});
    Kullanici.Choose("FGerilim", 0);
    EXPECT_EQ(Kullanici.Items("FLedSecimi"), QStringList()) << "the 12 V models are for indoors";
}

TEST_F(AnaPencere, ANarrowWindowStacksThePanelsAndScrollsToTheResult)
{
    const QWidget& girdiler = Kullanici.Find("FGirdiPaneli");
    const QWidget& sonuc = Kullanici.Find("FSonucPaneli");
    Pencere.resize(760, 600);
    // The layout is redone while events are processed; without this call the old geometry would be
    // measured.
    QCoreApplication::processEvents();
    EXPECT_EQ(girdiler.width(), 297);
    // The side-by-side position is the 20 margin, the 297 wide panel and a gap of 20: 337. When
    // stacked, the same margin and gap make the y position the height of the input panel plus 40.
    EXPECT_EQ(sonuc.pos(), QPoint(337, 20));

    Pencere.resize(700, 600);
    QCoreApplication::processEvents();
    EXPECT_EQ(sonuc.pos(), QPoint(20, girdiler.height() + 40));
    Hesapla();
    // A new result is scrolled into view with 10 pixels left above its panel.
    EXPECT_EQ(Kullanici.Find<QScrollArea>("FKaydirma").verticalScrollBar()->value(), sonuc.y() - 10);
}

TEST_F(AnaPencere, AFileThatIsNoDatabaseLeavesTheWindowUsable)
{
    const QByteArray icerik(2000, 'x');
    // This is a second window beside the one of the fixture, so it needs a driver of its own.
    TfrmAna pencere(Klasor.Write("bozuk.db", icerik));
    const TWindowDriver kullanici(pencere);
    // These actions need no catalog and must work without one. The message checked next starts
    // with the about text, so the two edits before it raised nothing.
    kullanici.Choose("FMekan", 1);
    kullanici.Type("FEn", "5");
    kullanici.Click("menuHakkinda");

    EXPECT_TRUE(Mesajlar().startsWith("Zorvalen\r\n"));
    EXPECT_TRUE(kullanici.Text("FDurum").startsWith("Veritabanı açılamadı. "));
    for (const char* ad : {"FHesapla", "menuUrunler", "menuIsKayitlari", "FPdf"})
        EXPECT_FALSE(kullanici.IsEnabled(ad)) << ad;
    // A file that could not be opened as a database keeps its bytes, as it may be something the
    // user chose by mistake.
    EXPECT_EQ(ContentOf(Klasor.Path("bozuk.db")), icerik);
}

TEST_F(AnaPencere, TheHelpVideosOpenInTheBrowserOrTheUserIsTold)
{
    QTextBrowser tarayici; // Any object with a signal that takes an address can stand in for the browser.
    const QSignalSpy acilanlar(&tarayici, &QTextBrowser::anchorClicked);
    QDesktopServices::setUrlHandler("https", &tarayici, "anchorClicked");
    EXPECT_EQ(Bas("menuVideolar"), "");
    EXPECT_EQ(acilanlar.size(), 1);

    // No method has this name, so Qt cannot call the handler and the address counts as not opened.
    QDesktopServices::setUrlHandler("https", &tarayici, "missing");
    EXPECT_EQ(Bas("menuVideolar"), "Bağlantı açılamadı. Varsayılan tarayıcınızı kontrol edin.");
    // The handler is shared by the whole process and points at a local object, so it must be
    // removed before that object is destroyed.
    QDesktopServices::unsetUrlHandler("https");
}

TEST_F(AnaPencere, ACatalogChangeKeepsTheChoicesAndOnlyTheValuesThatWereTyped)
{
    Kullanici.Choose("FKumas", 1);
    // FBosluk is typed by hand but FAralik is left as the profile filled it; the edit of the
    // profile below must treat the two differently.
    Kullanici.Type("FBosluk", "33");
    Hesapla();
    Kullanici.Click("menuUrunListesi");
    Kullanici.Click("btnKapat");
    EXPECT_TRUE(SonucVar()) << "nothing was changed";

    Kullanici.Click("menuUrunListesi");
    Kullanici.Choose("KayitGridi", 3);
    // Stops the test if the row is not the profile chosen in the window, since the edits below
    // would then change some other record.
    ASSERT_EQ(Kullanici.Text("profil_adi"), Kullanici.Text("FProfil"));
    Kullanici.Click("btnDuzenle");
    Kullanici.Type("derinlik_mm", "200"); // Moves it to the end of the choice.
    Kullanici.Type("led_kenar_boslugu_mm", "45");
    Kullanici.Type("led_sira_araligi_mm", "95");
    Kullanici.Click("btnKaydet");
    Kullanici.Click("btnKapat");

    EXPECT_FALSE(SonucVar());
    EXPECT_TRUE(Kullanici.Text("FDurum").startsWith("Malzeme kataloğu güncellendi."));
    // The profile now says 45 and 95. The typed 33 stays, the untouched interval becomes 95, and
    // the profile is still selected although its position in the list has moved.
    EXPECT_EQ(QStringList({Kullanici.Text("FProfil"), Kullanici.Text("FKumas"), Kullanici.Text("FBosluk"),
                           Kullanici.Text("FAralik")}),
              QStringList({"4,5 cm tek taraflı", "İthal tekstil", "33", "95"}));
    // No message means that the LED choice has survived too.
    EXPECT_EQ(Bas("FHesapla"), "");
}

TEST_F(AnaPencere, ARestoreReloadsTheCatalogAndDropsTheDraft)
{
    const QString yedek = YedekAl();
    Diyaloglar.Files = {yedek};
    EXPECT_EQ(Bas("menuYedekAl"), "Yedek alınamadı. Bu adda bir dosya var. Farklı bir dosya adı seçin.");
    EXPECT_FALSE(Diyaloglar.LastFileDialog.ConfirmOverwrite) << "nobody is asked for what is then refused";
    // Only the backup loses its active fabrics, so an empty fabric choice later on proves that the
    // restored data is in use.
    Sql(yedek, "UPDATE kumaslar SET aktif_mi = 0");
    Hesapla();
    Kullanici.Click("FTeklifeEkle");
    Kullanici.Click("btnHesaplayiciyaDon");

    // Declining the question and offering a file cut off after 9000 bytes must both leave the
    // present result alone.
    EXPECT_EQ(GeriYukle(yedek, false), "");
    EXPECT_TRUE(
        GeriYukle(Klasor.Write("yarım.db", ContentOf(yedek).first(9000))).startsWith("Yedek geri yüklenemedi. "));
    EXPECT_TRUE(SonucVar());

    const QString mesaj = GeriYukle(yedek);
    EXPECT_EQ(mesaj.section("\r\n", 0, 0), "Yedek geri yüklendi. Önceki veritabanının kopyası kaydedildi.");
    // The second line of the message is the path of the copy made of the replaced database.
    EXPECT_TRUE(QFile::exists(mesaj.section("\r\n", 1)));
    EXPECT_FALSE(SonucVar());
    EXPECT_EQ(Bas("FHesapla"), "Profil ve kumaş seçiniz.");
    Kullanici.Click("menuIsGecmisi");
    EXPECT_EQ(Kullanici.Text("FTaslakTutar"), "Taslakta kalem yok.");
}

TEST_F(AnaPencereArizaliDiskte, ARestoreThatFailsOnceTheBackupIsInStopsTheWork)
{
    const QString yedek = YedekAl();
    Sql(yedek, "UPDATE kumaslar SET kumas_adi = 'Yedekteki' WHERE id = 1");
    // From here the disk fails for the database, yet the restore still puts the backup in place;
    // what fails is opening it again afterwards.
    Boz("zorvalen.db");
    const QStringList mesaj = GeriYukle(yedek).split("\r\n");
    EXPECT_THAT(mesaj, ElementsAre("Yedek geri yüklendi. Kataloğu açmak için uygulamayı yeniden başlatın.",
                                   "Disk dolu veya diske erişilemiyor (disk I/O error).", _));
    // The copy must hold the old data: it equals the backup except for the one fabric name that
    // was changed there.
    EXPECT_EQ(Dokum(mesaj.last()), Dokum(yedek).replaceInStrings("|Yedekteki|", "|Samba Backlit|"));
    EXPECT_EQ(Sql(Dosya, "SELECT kumas_adi FROM kumaslar WHERE id = 1"), QStringList{"Yedekteki"});
    // Everything that needs the catalog is off until a restart, while help still works.
    EXPECT_EQ(Etkinler({"FHesapla", "menuUrunler", "menuIsKayitlari", "menuYardim"}), "menuYardim");
}

TEST_F(AnaPencere, OnAShortScreenTheRowsComeCloserAndHesaplaStaysInSight)
{
    const QWidget& hesapla = Kullanici.Find("FHesapla");
    const auto araligi = [&] {
        QCoreApplication::processEvents();
        return Kullanici.Find("FGirdiPaneli").layout()->spacing();
    };
    Pencere.resize(760, 766);
    EXPECT_EQ(araligi(), 11);
    // The visible part equals the whole button, so no edge of it is cut off.
    EXPECT_EQ(hesapla.visibleRegion().boundingRect(), hesapla.rect());

    Pencere.resize(760, 640);
    EXPECT_LT(araligi(), 11);
    EXPECT_EQ(hesapla.visibleRegion().boundingRect(), hesapla.rect());
    // The button is in sight because the rows came closer, not because the panel was scrolled.
    EXPECT_EQ(Kullanici.Find<QScrollArea>("FKaydirma").verticalScrollBar()->value(), 0);

    Pencere.resize(760, 766);
    // The closer spacing is not permanent; it returns to 11 once there is room again.
    EXPECT_EQ(araligi(), 11);
}
