/*
 * Drives the material catalogue window through its named controls and checks the messages, enabled
 * controls and stored rows that result. The fixture prepares and shows the window over a test
 * database. Each test then clicks, types and chooses by object name, while message boxes and file
 * dialogs are answered from a preset object. Some tests change the database directly through Sql
 * to bring about a state that the window has not noticed yet. Goster can reopen the same window in
 * mid-test with another opening action.
 */
#include "planner/windows/fMalzemeKatalogu.h"
#include "tests/planner/uVeritabaniTesti.h"
#include "tests/support/uWindowDriver.h"

#include <QCoreApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using testing::ElementsAre;

namespace {

class MalzemeKatalogu : public TVeritabaniTesti {
protected:
    // The body runs after the members below are built, so the window and its dialogs exist by
    // then.
    MalzemeKatalogu() { Goster(kaListe); }

    void Goster(TKatalogAcilisEylemi eylem)
    {
        // Calling show on a visible window does nothing in Qt, so it is hidden first to make every
        // call a real opening.
        Pencere.hide();
        Pencere.Hazirla(Veri, eylem);
        Pencere.show();
        QCoreApplication::processEvents();
    }

    // An empty result means that the save brought no message.
    QString Kaydet()
    {
        Kullanici.Click("btnKaydet");
        return Diyaloglar.TakeMessages().join(u'\n');
    }

    QStringList EtkinKontroller() const
    {
        // The names come out in the order of this list, not in that of the screen; ElementsAre
        // depends on it.
        QStringList adlar;
        for (const char* ad : {"TurSecimi", "KayitGridi", "btnYeni", "btnDuzenle", "btnExcelAktar", "btnExcelYukle",
                               "btnKaydet", "btnVazgec", "btnKapat"}) {
            if (Kullanici.IsEnabled(ad))
                adlar << ad;
        }
        return adlar;
    }

    // Declared before the window, so that it is there first and is destroyed last.
    TPresetDialogs Diyaloglar;
    TfrmMalzemeKatalogu Pencere;
    TWindowDriver Kullanici{Pencere};
};

} // namespace

TEST_F(MalzemeKatalogu, ANewRecordStartsFromTheDefaultsAndIsSelectedOnceSaved)
{
    Kullanici.Choose("TurSecimi", mtLed);
    // The type chosen before survives the reopening, which is why the new record is an LED bar.
    Goster(kaYeni);
    EXPECT_THAT(EtkinKontroller(), ElementsAre("btnKaydet", "btnVazgec"));
    EXPECT_EQ(Pencere.focusWidget(), &Kullanici.Find("led_bar_adi"));
    EXPECT_EQ(Kaydet(), "Malzeme adı boş bırakılamaz.");
    EXPECT_FALSE(Pencere.Degisti());

    // The outer spaces are cut off on saving, but the markup stays as plain text.
    Kullanici.Type("led_bar_adi", " Şerit <b> ");
    EXPECT_EQ(Kaydet(), "");
    // Only the name was typed; the other values are the defaults of a new record.
    EXPECT_THAT(Sql(Dosya, "SELECT * FROM led_barlari WHERE id = 9"),
                ElementsAre("9|Şerit <b>|240|3000|12|NULL|0|0|1|0|NULL|NULL"));
    EXPECT_EQ(Kullanici.Items("KayitGridi").back(), "Şerit <b>|Aktif");
    EXPECT_EQ(Kullanici.Text("led_bar_adi"), "Şerit <b>");
    EXPECT_FALSE(Kullanici.IsEnabled("led_bar_adi"));
    EXPECT_TRUE(Pencere.Degisti());
    // Preparing the window again clears the mark that something has changed.
    Goster(kaListe);
    EXPECT_FALSE(Pencere.Degisti());
}

TEST_F(MalzemeKatalogu, ARefusedEntryStaysToBeCorrected)
{
    Kullanici.Choose("TurSecimi", mtLed);
    Kullanici.Choose("KayitGridi", 6);
    Kullanici.Click("btnDuzenle");
    // Power is stored in milliwatts but shown in watts, so 12000 appears as 12.
    EXPECT_EQ(Kullanici.Text("guc_miliwatt"), "12");
    Kullanici.Choose("gerilim_volt", 1);
    Kullanici.Click("aktif_mi");

    // 12,0005 W would be 12000.5 mW, and a fraction of the stored unit is refused.
    Kullanici.Type("guc_miliwatt", Regional("12,0005"));
    EXPECT_EQ(Kaydet(), "Güç (W) için birimi ve ondalık basamakları kontrol edin.");
    // A thousands separator makes the text invalid; it is read neither as 1 nor as 1000.
    Kullanici.Type("guc_miliwatt", Regional("1.000"));
    EXPECT_EQ(Kaydet(), "Güç (W) için geçerli bir sayı girin.");
    Kullanici.Type("guc_miliwatt", Regional("12,5"));
    // Rounded to four decimals, each of these would pass.
    const std::tuple<const char*, const char*, const char*> fazlaBasamak[]{
        {"uzunluk_mm", "Uzunluk (mm)", "960,00001"},
        {"guc_miliwatt", "Güç (W)", "12,49999"},
        {"adet_fiyati_kurus", "Adet fiyatı (TL)", "12,34999"}};
    // Each wrong text is entered alone and the earlier one put back, so every message belongs to
    // its own field and the form is valid again afterwards. For example, 12,49999 W would round to
    // 12,5000 and be stored as 12500.
    for (const auto& [alan, baslik, metin] : fazlaBasamak) {
        const QString once = Kullanici.Text(alan);
        Kullanici.Type(alan, Regional(metin));
        EXPECT_EQ(Kaydet(), QString(baslik) + " için birimi ve ondalık basamakları kontrol edin.");
        Kullanici.Type(alan, once);
    }
    // Trailing zeros do no harm: 12,3400 TL is exactly 1234 kuruş.
    Kullanici.Type("adet_fiyati_kurus", Regional("12,3400"));
    EXPECT_EQ(Kaydet(), "");
    EXPECT_THAT(Sql(Dosya, "SELECT guc_miliwatt, gerilim_volt, adet_fiyati_kurus FROM led_barlari WHERE id = 1"),
                ElementsAre("12500|24|1234"));
    EXPECT_EQ(Kullanici.Items("KayitGridi").back(), "Örnek LED 96 cm / 12 V|Pasif");
    EXPECT_EQ(Kullanici.Text("guc_miliwatt"), Regional("12,5"));
}

TEST_F(MalzemeKatalogu, ChoicesOfferWhatAFieldMayReferTo)
{
    // The second update has no condition, so every profile now refers to accessory 3.
    Sql(Dosya, "UPDATE profiller SET aktif_mi = 0 WHERE id = 1; UPDATE profiller SET kose_aparati_id = 3");
    Kullanici.Click("btnDuzenle");
    // The stored reference matches none of the choices, so nothing is selected and saving asks for
    // one.
    EXPECT_THAT(Kullanici.Items("kose_aparati_id"), ElementsAre("Seçilmedi", "Köşe L aparatı"));
    // A reference to a passive profile is still shown, with a mark, but it blocks saving while the
    // record itself is active.
    EXPECT_EQ(Kullanici.Text("ara_kayit_profili_id"), "Ara kayıt profili (pasif)");
    EXPECT_EQ(Kaydet(), "Köşe aparatı seçiniz.");
    Kullanici.Choose("kose_aparati_id", 1);
    EXPECT_EQ(Kaydet(), "Aktif kasa profili için aktif bir ara kayıt seçiniz.");
    Kullanici.Choose("ara_kayit_profili_id", 0);
    EXPECT_EQ(Kaydet(), "");
    EXPECT_EQ(Kullanici.Text("ara_kayit_profili_id"), "Seçilmedi");

    Kullanici.Choose("TurSecimi", mtAksesuar);
    Kullanici.Click("btnDuzenle");
    EXPECT_FALSE(Kullanici.IsEnabled("aksesuar_turu"));
    // The edit has to end first, because a new record cannot be started during it.
    Kullanici.Click("btnVazgec");
    Kullanici.Click("btnYeni");
    EXPECT_TRUE(Kullanici.IsEnabled("aksesuar_turu"));
}

TEST_F(MalzemeKatalogu, TheWindowStaysOpenUntilTheEditEnds)
{
    // With no fabric left, cancelling a new record leaves nothing to select.
    Sql(Dosya, "DELETE FROM kumaslar");
    Kullanici.Choose("TurSecimi", mtKumas);
    Kullanici.Click("btnYeni");
    Pencere.close();
    // Escape reaches a dialog as a key press and not as a close event, so both ways out are tried.
    QTest::keyClick(&Pencere, Qt::Key_Escape);
    EXPECT_TRUE(Pencere.isVisible());

    Kullanici.Click("btnVazgec");
    // btnDuzenle is absent because there is no record to edit.
    EXPECT_THAT(EtkinKontroller(),
                ElementsAre("TurSecimi", "KayitGridi", "btnYeni", "btnExcelAktar", "btnExcelYukle", "btnKapat"));
    EXPECT_FALSE(Pencere.findChild<QWidget*>("kumas_adi"));
    Kullanici.Click("btnKapat");
    EXPECT_FALSE(Pencere.isVisible());
    EXPECT_EQ(Pencere.result(), QDialog::Accepted);
}

TEST_F(MalzemeKatalogu, AnEditCanBeAbandonedWhenItsRecordIsGone)
{
    Kullanici.Click("btnDuzenle");
    // The record vanishes behind the window's back; cancelling has to read it again and finds
    // nothing.
    Sql(Dosya, "DELETE FROM profiller");
    Kullanici.Click("btnVazgec");
    EXPECT_THAT(Diyaloglar.TakeMessages(), ElementsAre("Malzeme kaydı bulunamadı."));
    EXPECT_FALSE(Pencere.findChild<QWidget*>("profil_adi"));
    // No range is left to scroll once the fields are gone.
    EXPECT_EQ(Kullanici.Find<QScrollArea>("AlanKutusu").verticalScrollBar()->maximum(), 0);
    EXPECT_TRUE(Pencere.close());
}

TEST_F(MalzemeKatalogu, TabNeverLandsOnAFieldThatIsOutOfSight)
{
    // At the smallest size the last field does not fit, which the wait below confirms.
    Pencere.resize(Pencere.minimumSize());
    Kullanici.Click("btnDuzenle");
    WaitUntil([&] { return Kullanici.Find("aktif_mi").visibleRegion().isEmpty(); });
    // Going backwards from the first field wraps round to the buttons and then to the last field,
    // which has to be scrolled into view.
    for (const char* ad : {"btnVazgec", "btnKaydet", "aktif_mi"}) {
        QTest::keyClick(Pencere.focusWidget(), Qt::Key_Backtab);
        EXPECT_EQ(Pencere.focusWidget()->objectName(), ad);
        EXPECT_FALSE(Pencere.focusWidget()->visibleRegion().isEmpty()) << ad;
    }
}

TEST_F(MalzemeKatalogu, WorkbooksGoOutAndComeIn)
{
    const QString kitap = Klasor.Path("kumaş.xlsx");
    Kullanici.Choose("TurSecimi", mtKumas);
    // The dialogs use up these paths in order; the second one cannot be written.
    Diyaloglar.Files = {kitap, Klasor.Path("yok/kumaş.xlsx")};
    Kullanici.Click("btnExcelAktar");
    EXPECT_EQ(Diyaloglar.LastFileDialog.FileName, "Kumaşlar.xlsx");
    EXPECT_THAT(Diyaloglar.TakeMessages(), ElementsAre("Excel dosyası kaydedildi."));
    Kullanici.Click("btnExcelAktar");
    EXPECT_TRUE(Diyaloglar.TakeMessages().join("").startsWith("Excel dosyası kaydedilemedi. Dosya yazılamadı"));

    // The database file stands in for a damaged workbook.
    Diyaloglar.Files = {Dosya};
    Kullanici.Click("btnExcelYukle");
    EXPECT_TRUE(Diyaloglar.TakeMessages().join("").startsWith("Excel aktarımı tamamlanamadı. Dosya bozuk"));
    EXPECT_FALSE(Pencere.Degisti());

    // The workbook still holds three fabrics, so loading it adds the deleted one and updates the
    // other two.
    Sql(Dosya, "DELETE FROM kumaslar WHERE id = 1");
    // The second path would serve a repeated import; the single message at the end shows that
    // there was none.
    Diyaloglar.Files = {kitap, kitap};
    Goster(kaExcelYukle);
    WaitUntil([&] { return Pencere.Degisti(); });
    EXPECT_EQ(Kullanici.Items("KayitGridi").size(), 3);
    Goster(kaListe);
    EXPECT_THAT(Diyaloglar.TakeMessages(), ElementsAre("1 malzeme eklendi, 2 malzeme güncellendi."));
}

TEST_F(MalzemeKatalogu, ANarrowWindowStacksItsParts)
{
    // The layout changes at a panel width of 700. The window is 32 wider than the panel, so it is
    // set to 731 and then 732.
    for (const int genislik : {699, 700}) {
        Pencere.resize(genislik + 32, 720);
        WaitUntil([&] { return Kullanici.Find("OrtaPanel").width() == genislik; });
        QCoreApplication::processEvents();
        EXPECT_EQ(Kullanici.Find("AlanKutusu").y() > 0, genislik < 700);
        EXPECT_EQ(Kullanici.Find("btnExcelAktar").y() > Kullanici.Find("btnYeni").y(), genislik < 700);
    }
}
