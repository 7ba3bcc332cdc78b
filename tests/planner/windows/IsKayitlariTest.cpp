/*
 * Follows jobs through the records window: customers, the draft, saved quotes, orders and
 * installations. A result calculated in the main window is added to the draft, which is saved as a
 * quote for a customer; a quote can be revised or made an order, and an order can get an
 * installation record. The helpers of the fixture perform these steps so that each test starts at
 * the stage it needs. Saved data is checked through the window, through PDF text, and in the
 * longest test through a second database connection.
 */
#include "common/uNumbers.h"
#include "tests/planner/windows/uZorvalenTesti.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QTabWidget>

namespace {

class IsKayitlari : public TZorvalenTesti {
protected:
    QString Sekme() const
    {
        const auto& sekmeler = Kullanici.Find<QTabWidget>("FSekmeler");
        return sekmeler.tabText(sekmeler.currentIndex());
    }

    // The enabled actions show the stage of the selected job: FSiparis for a quote, FMontaj in its
    // place for an order, none when nothing is selected.
    QString Eylemler() const { return Etkinler({"FTeklifPdf", "FRevizyon", "FSiparis", "FMontaj", "FServisPdf"}); }

    /// Works the controls of one line of the draft.
    TWindowDriver Kalem(int sira) const
    {
        // Qt keeps a widget removed with deleteLater until this event is handled. Without it a
        // removed line could still be found and shift the index.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return TWindowDriver(*Pencere.findChildren<QLineEdit*>("Fiyat").at(sira)->parentWidget());
    }

    void KalemEkle(const QString& en = "1200")
    {
        Kullanici.Type("FEn", en);
        Hesapla();
        Kullanici.Click("FTeklifeEkle");
    }

    // The phone is the same for each customer, so list entries read like "Ayşe · 555". A failed
    // ASSERT leaves only this helper, not the calling test, and needs the void return type.
    void MusteriEkle(const QString& ad, const QString& adres = {})
    {
        Kullanici.Click("btnYeniMusteri");
        Kullanici.Type("FAd", ad);
        Kullanici.Type("FTelefon", "555");
        Kullanici.Type("FAdres", adres);
        ASSERT_EQ(Bas("btnMusteriKaydet"), "Müşteri kartı kaydedildi.");
    }

    /// Saves a quote of one line, for a new customer when there is none.
    void TeklifKaydet(const QString& is)
    {
        KalemEkle();
        // Only the first quote of a test creates the customer; later ones use the same one.
        if (Kullanici.Items("FMusteriSecimi").isEmpty())
            MusteriEkle("Ayşe");
        Kalem(0).Type("Fiyat", "100");
        KosullariDoldur(is);
        ASSERT_EQ(Bas("FTaslakKaydet"), "");
    }

    // To be called for each quote, because saving clears the job name and the VAT rate and keeps
    // only the seller.
    void KosullariDoldur(const QString& is)
    {
        Kullanici.Type("FSatici", "Atölye");
        Kullanici.Type("FIsAdi", is);
        Kullanici.Type("FKdv", "20");
    }

    QString SipariseCevir(bool yanit = true)
    {
        // The answer is queued first, as the question comes up during the click. What is returned
        // is the question, not the result.
        Diyaloglar.Answers = {yanit};
        return Bas("FSiparis");
    }

    QString KaydedilenPdf(const char* dugme)
    {
        // Each call writes to the same path, so the text must be read before the next PDF is
        // saved.
        const QString dosya = Klasor.Path("belge.pdf");
        Diyaloglar.Files = {dosya};
        EXPECT_EQ(Bas(dugme), "PDF kaydedildi.\r\n" + dosya);
        return PdfText(dosya);
    }
};

} // namespace

TEST_F(IsKayitlari, TheWholeRoadFromACalculationToARestoredBackup)
{
    // The tags would vanish if shown as rich text and the apostrophe would end a string pasted
    // into SQL. The name is therefore checked in the title, in the PDF and in the database.
    const QString musteri = "<b>O'Neil & \"Şti\"";
    Kullanici.Type("FAdet", "3");
    KalemEkle();
    EXPECT_EQ(Sekme(), "Teklif taslağı");
    Kullanici.Click("btnHesaplayiciyaDon");
    Kullanici.Choose("FProfil", 3);
    KalemEkle("2500");
    MusteriEkle(musteri, "Şişli");
    Kalem(0).Type("Fiyat", Regional("1500,5"));
    Kalem(1).Type("Fiyat", "4000");
    Kalem(1).Type("Aciklama", " Totem ");
    KosullariDoldur("Vitrin");
    // Both lines are for 3 pieces, as FAdet keeps its value: 3 × 1500,50 + 3 × 4000 = 16.501,50.
    // VAT at 20% adds 3.300,30.
    EXPECT_EQ(Kullanici.Text("FTaslakTutar"),
              Regional("Ara toplam 16.501,50 TL    KDV 3.300,30 TL    Toplam 19.801,80 TL"));
    Kullanici.Click("FTaslakKaydet");

    EXPECT_EQ(Sekme(), "Teklif ve servis geçmişi");
    const QString no = Kullanici.Text("FGecmisBaslik").section(" · ", 0, 0);
    EXPECT_EQ(Kullanici.Text("FGecmisBaslik"), no + " · " + musteri);
    EXPECT_EQ(Kullanici.Text("FGecmisBilgi"), Regional("Vitrin · Teklif ·  \nŞişli\n19.801,80 TL"));
    EXPECT_EQ(Eylemler(), "FTeklifPdf FRevizyon FSiparis");
    EXPECT_TRUE(KaydedilenPdf("FTeklifPdf").contains("\n" + musteri + "\n"));
    EXPECT_EQ(Diyaloglar.LastFileDialog.FileName, no + "-teklif.pdf");
    EXPECT_EQ(Kullanici.Text("FSatici") + "|" + Kullanici.Text("FIsAdi") + "|" + Kullanici.Text("FKdv"), "Atölye||");

    Kullanici.Click("FRevizyon");
    EXPECT_EQ(Sekme(), "Teklif taslağı");
    EXPECT_EQ(Kalem(0).Text("Fiyat"), Regional("1500,50"));
    // The revision already fills the draft, and a second one would overwrite it.
    EXPECT_EQ(Bas("FRevizyon"), "Önce açık taslağı kaydedin veya taslaktaki kalemleri çıkarın.");
    Kalem(1).Type("Fiyat", "3500");
    Kullanici.Click("FTaslakKaydet");
    // The second line now costs 3 × 3500, so the subtotal is 15.001,50 and the total with VAT
    // 18.001,80.
    EXPECT_TRUE(Kullanici.Text("FGecmisBilgi").endsWith(Regional("18.001,80 TL · Revizyon")));

    EXPECT_TRUE(SipariseCevir(false).endsWith("-00002 siparişe çevrilsin mi?"));
    EXPECT_EQ(Eylemler(), "FTeklifPdf FRevizyon FSiparis");
    SipariseCevir();
    EXPECT_EQ(Eylemler(), "FTeklifPdf FRevizyon FMontaj");

    Kullanici.Click("FMontaj");
    // Text made of spaces counts as empty, so the first copy of the plan is accepted. The second
    // is refused, because it would replace text that is now there.
    Kullanici.Type("FTakilan", "  ");
    Kullanici.Click("FPlanKopyala");
    EXPECT_EQ(Bas("FPlanKopyala"), "Planı aktarmak için bu kalemin takılan malzeme alanını boşaltın.");
    // Only the first line has its installed materials so far, and one line without them blocks the
    // whole record.
    EXPECT_EQ(Bas("FMontaj"), "Montaj kaydedilemedi. Her kalem için takılan malzemeleri kaydedin.");
    Kullanici.Choose("FKalemSecimi", 1);
    Kullanici.Type("FTakilan", "2 trafo\n40 bar");
    EXPECT_EQ(Bas("FMontaj"), "Montaj ve takılan malzemeler kaydedildi.");
    EXPECT_TRUE(KaydedilenPdf("FServisPdf").contains("Totem · 3 adet\n2 trafo\n40 bar\n"));
    EXPECT_EQ(Diyaloglar.LastFileDialog.FileName, "SP-00002-servis.pdf");
    Kullanici.Click("btnHesaplayiciyaDon");

    // The editor changes a profile, the workbook changes it back, and the backup undoes that.
    const QString kitap = Klasor.Path("profiller.xlsx");
    // The workbook is written before the edit and so keeps the interval of 160; the backup is made
    // after it and holds 175. Importing the one and restoring the other must show these values in
    // turn.
    Diyaloglar.Files = {kitap};
    Kullanici.Click("menuUrunListesi");
    EXPECT_EQ(Bas("btnExcelAktar"), "Excel dosyası kaydedildi.");
    Kullanici.Choose("KayitGridi", 1);
    Kullanici.Click("btnDuzenle");
    Kullanici.Type("led_sira_araligi_mm", "175");
    Kullanici.Click("btnKaydet");
    Kullanici.Click("btnKapat");
    const QString yedek = YedekAl();

    Diyaloglar.Files = {kitap};
    Kullanici.Click("menuExcelYukle");
    // The import finishes some time after the click, so the test waits for its message before it
    // closes the window.
    WaitUntil([this] { return !Mesajlar().isEmpty(); });
    Kullanici.Click("btnKapat");
    EXPECT_EQ(Kullanici.Text("FAralik"), "160");
    EXPECT_TRUE(GeriYukle(yedek).startsWith("Yedek geri yüklendi. Önceki"));
    EXPECT_EQ(Kullanici.Text("FAralik"), "175");

    // A separate connection shows what is in the file, not what the window remembers.
    TdmVeritabani yeniden;
    yeniden.Ac(Dosya);
    EXPECT_EQ(yeniden.ProfilleriOku().at(3).LedAralikMm, 175);
    EXPECT_EQ(yeniden.MusterileriOku().at(0).Ad, musteri);
    // Amounts are stored in hundredths of a lira: 1'980'180 is 19.801,80 TL. The first quote keeps
    // its total and status although its revision became an order.
    EXPECT_EQ(yeniden.TeklifOku(1).GenelToplam(), 1'980'180);
    EXPECT_EQ(DurumMetni(yeniden.TeklifOku(1).Ozet), "Teklif");
    const TTeklif siparis = yeniden.TeklifOku(2);
    EXPECT_EQ(DurumMetni(siparis.Ozet), "Montaj kaydı var");
    EXPECT_EQ(std::tuple(siparis.Ozet.OncekiKimlik, siparis.GenelToplam()), std::tuple(1, 1'800'180));
    EXPECT_EQ(siparis.Kalemler.at(0).Takilan, siparis.Kalemler.at(0).Planlanan);
    // The text was typed with a bare line feed and is stored with a carriage return before it.
    EXPECT_EQ(siparis.Kalemler.at(1).Takilan, "2 trafo\r\n40 bar");
    EXPECT_EQ(siparis.Kalemler.at(1).Girdi.EnMm, 2500);
    EXPECT_EQ(siparis.Kalemler.at(1).Girdi.Levha.Kimlik, 0) << "a double-sided box takes no sheet from the choice";
}

TEST_F(IsKayitlari, AmountsTakeOnlyDigitsAndTheUsersDecimalMark)
{
    KalemEkle();
    const auto toplam = [this](const QString& fiyat) {
        Kalem(0).Type("Fiyat", fiyat);
        return Kullanici.Text("FTaslakTutar");
    };
    // Spaces around the number are ignored, and ten million is the highest price accepted.
    EXPECT_EQ(toplam(" 10000000 "), Regional("Ara toplam 10.000.000,00 TL"));
    EXPECT_EQ(toplam(Regional("19,99")), Regional("Ara toplam 19,99 TL"));
    // Nothing is rounded into validity: "9999999,99999" is refused although it would round to the
    // limit, and so is a third decimal. Grouping marks, signs and exponents are refused too, and
    // the last value would overflow 64 bits.
    for (const char* gecersiz : {"", "10000000,01", "12,345", "12,34999", "9999999,99999", "1.500", "-1", "+1", "1e3",
                                 "1,2,3", "99999999999999999999"})
        EXPECT_EQ(toplam(Regional(gecersiz)), "Her kalemin birim fiyatını girin.") << gecersiz;
    EXPECT_EQ(toplam(QString(DecimalMark())), "Her kalemin birim fiyatını girin.");

    // A further decimal is allowed when it is a zero, so this is 19,99 again.
    toplam(Regional("19,990"));
    const auto kdv = [this](const char* oran) {
        Kullanici.Type("FKdv", Regional(oran));
        return Kullanici.Text("FTaslakTutar");
    };
    // 20,5% of 19,99 is 4,09795, which is rounded to 4,10 before it is added.
    EXPECT_EQ(kdv("20,5"), Regional("Ara toplam 19,99 TL    KDV 4,10 TL    Toplam 24,09 TL"));
    // With a rate that cannot be used, the subtotal stays and the VAT and the total are left out.
    EXPECT_EQ(kdv("20,50001"), Regional("Ara toplam 19,99 TL"));
}

TEST_F(IsKayitlari, SavingNamesTheFirstProblemAndKeepsTheDraft)
{
    for (const char* en : {"700", "800", "900"})
        KalemEkle(en);
    // Gives the text after the fixed opening, or an empty string when that opening is missing, so
    // a different message cannot pass.
    const auto ret = [this] { return Bas("FTaslakKaydet").section("Teklif kaydedilemedi. ", 1); };
    EXPECT_EQ(ret(), "Müşteriler sekmesinden bir müşteri kaydedin veya mevcut kaydı seçin.");
    MusteriEkle("Ayşe");
    // This is 2^32 + 15, which would pass as 15 days if it were cut to 32 bits.
    Kullanici.Type("FGecerlilik", "4294967311");
    EXPECT_EQ(ret(), "Geçerlilik süresini gün olarak girin.");
    Kullanici.Type("FGecerlilik", "30");
    for (const char* kdv : {"101", "19,99999"}) {
        Kullanici.Type("FKdv", Regional(kdv));
        EXPECT_EQ(ret(), "KDV oranını 0 ile 100 arasında en fazla iki ondalık basamakla girin.") << kdv;
    }
    Kullanici.Type("FKdv", "0");
    // The first and third lines are priced, so the message has to name the second by its position.
    Kalem(0).Type("Fiyat", "7");
    Kalem(2).Type("Fiyat", "9");
    EXPECT_EQ(ret(), "2. kalemin birim fiyatını kontrol edin.");
    Kalem(1).Type("Fiyat", Regional("12,34999"));
    EXPECT_EQ(ret(), "2. kalemin birim fiyatını kontrol edin.");
    // With the unpriced line gone, the remaining two pass and the next check, for the job and the
    // seller, is reached.
    Kalem(1).Click("btnKalemiCikar");
    EXPECT_EQ(ret(), "Müşteri, işi tanımlayan ad ve teklif veren firma gerekli.");

    KosullariDoldur("Vitrin");
    EXPECT_EQ(Bas("FTaslakKaydet"), "");
    // The lines for 7 and 9 remain: 16 plus 20% is 19,20. The second of them is the 90 cm box, so
    // it was the 80 cm one that was removed.
    EXPECT_TRUE(Kullanici.Text("FGecmisBilgi").endsWith(Regional("19,20 TL")));
    EXPECT_TRUE(Kullanici.Items("FKalemSecimi").at(1).contains(Regional("90,0 × 80,0")));
    EXPECT_FALSE(Kullanici.IsEnabled("FTaslakKaydet"));
}

TEST_F(IsKayitlari, ADraftHoldsAHundredLines)
{
    KalemEkle();
    // The first line is already in, so the loop adds 99 and the click after it would make 101.
    for (int satir = 2; satir <= 100; ++satir)
        Kullanici.Click("FTeklifeEkle");
    EXPECT_EQ(Bas("FTeklifeEkle"), "İş kayıtları açılamadı. Bir teklife en fazla 100 kalem eklenebilir.");
}

TEST_F(IsKayitlari, OnlyTheUsersChoiceInTheListLoadsTheCard)
{
    Kullanici.Click("menuIsGecmisi");
    Kullanici.Find<QTabWidget>("FSekmeler").setCurrentIndex(0);
    MusteriEkle("Ayşe", "İSTANBUL");
    MusteriEkle("IŞIK Çiçekçi", "Şişli");
    Kullanici.Type("FYetkili", "unsaved");

    const std::pair<const char*, const char*> aramalar[] = {{"sisli", "IŞIK Çiçekçi · 555"},
                                                            {"ışık cicek", "IŞIK Çiçekçi · 555"},
                                                            {"yok", ""},
                                                            {" istanbul ", "Ayşe · 555"}};
    for (const auto& [aranan, bulunan] : aramalar) {
        Kullanici.Type("FMusteriArama", aranan);
        EXPECT_EQ(Kullanici.Items("FMusteriListesi").join(u'|'), bulunan);
    }
    // A Qt list may make a row current just by receiving focus with the Tab key. That must not
    // load a card over unsaved text.
    QFocusEvent sekmeyleGiris(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&Kullanici.Find("FMusteriListesi"), &sekmeyleGiris);
    EXPECT_EQ(Kullanici.Text("FYetkili"), "unsaved");

    // The last search is still active, so row 0 is Ayşe. Loading her card empties FYetkili, which
    // leaves only the name in the joined text.
    Kullanici.Choose("FMusteriListesi", 0);
    EXPECT_EQ(Kullanici.Text("FAd") + Kullanici.Text("FYetkili"), "Ayşe");
}

TEST_F(IsKayitlari, TheDraftKeepsItsCustomerUntilAnotherIsAskedFor)
{
    Kullanici.Click("menuIsGecmisi");
    EXPECT_EQ(Bas("btnTaslaktaSec"), "Önce müşteri kartını kaydedin.");
    EXPECT_EQ(Bas("btnMusteriKaydet"), "Müşteri kaydedilemedi. Müşteri adı veya firma unvanı girin.");
    MusteriEkle("Zeynep");
    MusteriEkle("Ali");
    // The first customer saved became the one of the draft; saving a second does not replace it.
    EXPECT_EQ(Kullanici.Text("FMusteriSecimi"), "Zeynep · 555");

    // The card still shows Ali, so this renames the customer. The list below has two entries, not
    // three.
    Kullanici.Type("FAd", "Ali Can");
    Kullanici.Type("FVergiNo", "123");
    EXPECT_EQ(Bas("btnMusteriKaydet"), "Müşteri kartı kaydedildi.");
    EXPECT_EQ(Kullanici.Text("FVergiNo"), "") << "only a company has one";
    Kullanici.Click("btnTaslaktaSec");
    EXPECT_EQ(Kullanici.Items("FMusteriSecimi"), QStringList({"Ali Can · 555", "Zeynep · 555"}));
    EXPECT_EQ(Kullanici.Text("FMusteriSecimi"), "Ali Can · 555");
    EXPECT_EQ(Sekme(), "Teklif taslağı");
}

TEST_F(IsKayitlari, TheHistorySearchStaysOnTheQuoteShownWhileItMatches)
{
    TeklifKaydet("Çarşı");
    TeklifKaydet("Totem");
    // The newest quote is first, so index 1 is the older one.
    Kullanici.Choose("FGecmisListesi", 1);
    // The customer's name matches both quotes, so the selection stays. The next search leaves out
    // the quote shown, and the view moves to the one that matches.
    Kullanici.Type("FGecmisArama", "AYSE");
    EXPECT_EQ(Kullanici.Items("FGecmisListesi").size(), 2);
    EXPECT_TRUE(Kullanici.Text("FGecmisBilgi").startsWith("Çarşı"));
    Kullanici.Type("FGecmisArama", "totem");
    EXPECT_TRUE(Kullanici.Text("FGecmisBilgi").startsWith("Totem"));
    Kullanici.Type("FGecmisArama", "yok");
    EXPECT_EQ(Kullanici.Text("FGecmisBaslik") + Kullanici.Text("FPlanlanan") + Eylemler(), "İş kaydı yok");

    TeklifKaydet("Yeni");
    // All three are listed although the search was "yok": saving a quote clears the search.
    EXPECT_EQ(Kullanici.Items("FGecmisListesi").size(), 3);
    // Without the table of lines the list can still be read but a quote cannot be opened. Dropping
    // the second table makes the list itself fail at the next search.
    Sql(Dosya, "DROP TABLE teklif_kalemleri");
    Kullanici.Choose("FGecmisListesi", 1);
    EXPECT_TRUE(Mesajlar().startsWith("Teklif açılamadı. "));
    EXPECT_EQ(Kullanici.Text("FGecmisBaslik") + Eylemler(), "İş kaydı yok");
    Sql(Dosya, "DROP TABLE teklifler");
    Kullanici.Type("FGecmisArama", "a");
    EXPECT_TRUE(Mesajlar().startsWith("Geçmiş okunamadı. "));
}

TEST_F(IsKayitlari, CancellingAnInstallationDropsItsTextAndShowsQuotesSavedMeanwhile)
{
    TeklifKaydet("Sipariş");
    SipariseCevir();
    Kullanici.Click("FMontaj");
    Kullanici.Type("FTakilan", "unsaved");
    // The selection is locked during the edit, so the typed text cannot end up with another job.
    EXPECT_EQ(Etkinler({"FGecmisArama", "FGecmisListesi", "FRevizyon"}), "");

    // Saving a quote meanwhile must not touch the text being typed. The list shows the new quote
    // once the edit is cancelled, with the order still selected.
    TeklifKaydet("Arada");
    EXPECT_EQ(Kullanici.Text("FTakilan"), "unsaved");
    Kullanici.Click("FMontajIptal");
    EXPECT_EQ(Kullanici.Items("FGecmisListesi").size(), 2);
    EXPECT_TRUE(Kullanici.Text("FGecmisBilgi").startsWith("Sipariş · Sipariş · SP-00001"));
    EXPECT_EQ(Kullanici.Text("FTakilan"), "");
    EXPECT_TRUE(Kullanici.Find<QPlainTextEdit>("FTakilan").isReadOnly());
}

TEST_F(IsKayitlari, TheInstallationIsSavedWhereItsEditWasStarted)
{
    TeklifKaydet("Sipariş");
    SipariseCevir();
    const QWidget& dugme = Kullanici.Find("FMontaj");
    dugme.window()->resize(1020, 760);
    // The position is taken relative to the window, so a shift of any panel around the button is
    // noticed as well.
    const auto yeri = [&] {
        QCoreApplication::processEvents();
        return QRect(dugme.mapTo(dugme.window(), QPoint()), dugme.size());
    };
    const QRect ilkYeri = yeri();
    Kullanici.Click("FMontaj");
    // The same button starts the edit and saves it, so it must not move under the pointer between
    // the two clicks.
    EXPECT_EQ(yeri(), ilkYeri);
}

TEST_F(IsKayitlari, AShortWindowScrollsTheDetailsButNotTheInstallationButtons)
{
    TeklifKaydet("Sipariş");
    SipariseCevir();
    Kullanici.Click("FMontaj");
    QWidget* pencere = Kullanici.Find("FMontaj").window();
    // Too low for all the details, so something has to give way: the buttons must stay whole.
    pencere->resize(1020, 420);
    QCoreApplication::processEvents();
    for (const char* ad : {"FMontaj", "FMontajIptal", "FPlanKopyala"}) {
        const QWidget& dugme = Kullanici.Find(ad);
        EXPECT_EQ(dugme.visibleRegion().boundingRect(), dugme.rect()) << ad;
    }
    // The text field may be scrolled out entirely or cut off in part; either shows that the
    // details are what scrolls.
    EXPECT_TRUE(Kullanici.Find("FTakilan").visibleRegion().isEmpty() ||
                Kullanici.Find("FTakilan").visibleRegion().boundingRect().height() <
                    Kullanici.Find("FTakilan").height());
}
