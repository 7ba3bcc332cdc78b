/*
 * Checks how customers, quotes and orders are stored in the database and read back through Veri.
 * The fixture saves one customer before each test, and the quotes are built for it by OrnekTeklif.
 * A quote is saved, may be turned into an order by SipariseCevir, and only then accepts an
 * installation record. Sql looks at the tables directly or changes them behind the program's back,
 * and Ret returns the message of a refused call.
 */
#include "common/uFormat.h"
#include "tests/planner/uVeritabaniTesti.h"

#include <QDate>

using testing::_;
using testing::ElementsAre;
using testing::Field;
using testing::FieldsAre;

namespace {

class IsKayitlariVerisi : public TVeritabaniTesti {
protected:
    // Musteri already has its initial values here, with Kimlik 0, which asks for a new record. The
    // returned id is kept so that quotes can refer to the customer; in a fresh database it is 1.
    IsKayitlariVerisi() { Musteri.Kimlik = Veri.MusteriKaydet(Musteri); }

    TMusteri Musteri{0, true, "<b>O'Neil & \"Şti\"", "Ali", "555", "a@example.com", "Moda", "Kadıköy", "123"};
};

} // namespace

TEST_F(IsKayitlariVerisi, CustomersAreTrimmedAndListedByName)
{
    EXPECT_THAT(Veri.MusterileriOku(),
                ElementsAre(FieldsAre(1, true, Musteri.Ad, "Ali", "555", "a@example.com", "Moda", "Kadıköy", "123")));
    // The tax number is stored, as the query below shows, yet the list returns it empty for this
    // customer, whose second field is false. The empty address is stored as empty text; a NULL
    // would be printed as NULL.
    Veri.MusteriKaydet({.Ad = " ayşe ", .VergiNo = "9"});
    EXPECT_EQ(Veri.MusteriKaydet({1, true, "Bora", "y", "t", "e", "a", "d", "n"}), 1);
    // "ayşe" comes before "Bora" although a capital B has the lower character code, so case does
    // not decide the order.
    EXPECT_THAT(Veri.MusterileriOku(), ElementsAre(FieldsAre(2, false, "ayşe", "", "", "", "", "", ""),
                                                   FieldsAre(1, true, "Bora", "y", "t", "e", "a", "d", "n")));
    EXPECT_THAT(Sql(Dosya, "SELECT vergi_kimlik_no, adres FROM musteriler WHERE id = 2"), ElementsAre("9|"));

    // An inactive customer disappears from the list and can no longer be updated under its id.
    Sql(Dosya, "UPDATE musteriler SET aktif_mi = 0");
    EXPECT_TRUE(Veri.MusterileriOku().empty());
    EXPECT_EQ(Ret([&] { Veri.MusteriKaydet(Musteri); }), "Müşteri kaydı bulunamadı.");
    EXPECT_EQ(Ret([&] { Veri.MusteriKaydet({.Ad = " "}); }), "Müşteri adı veya firma unvanı girin.");
}

TEST_F(IsKayitlariVerisi, AQuoteComesBackAsGivenWhateverBecomesOfTheCustomer)
{
    TTeklif revizyon = OrnekTeklif(Musteri, 2);
    // The first save creates quote 1; with that id as OncekiKimlik the second save becomes quote
    // 2, a revision of it.
    revizyon.Ozet.OncekiKimlik = Veri.TeklifKaydet(revizyon);
    revizyon.Kalemler[1].Girdi.Levha = {};
    revizyon.Kalemler[1].Girdi.CiftLedDuzlemi = true;
    // Taken before saving, so that the check on the date still holds if midnight passes during the
    // test.
    const QDate once = QDate::currentDate();
    const std::int64_t kimlik = Veri.TeklifKaydet(revizyon);
    // Changes the customer after the quote was saved. The quote's Ozet then shows the new name and
    // phone, while its Musteri and the entry in the quote list keep the old ones.
    Veri.MusteriKaydet({.Kimlik = 1, .Ad = "Yeni ad", .Telefon = "777"});

    const TTeklif teklif = Veri.TeklifOku(kimlik);
    const QDate tarih = QDate::fromString(teklif.Ozet.Tarih, "yyyy-MM-dd");
    EXPECT_TRUE(once <= tarih && tarih <= QDate::currentDate());
    EXPECT_THAT(teklif, FieldsAre(FieldsAre(2, 1, Format("TK-%d-00002", tarih.year()), _, "teklif", "", "", "Yeni ad",
                                            "777", "Vitrin", "Kadıköy"),
                                  Field(&TMusteri::Kimlik, 1), "Işık Reklam", "7 gün", "Peşin", "Montaj dahil", 15,
                                  2000, testing::SizeIs(2)));
    EXPECT_EQ(MusteriJson(teklif.Musteri), MusteriJson(Musteri));
    EXPECT_THAT(teklif.Kalemler.at(1),
                FieldsAre(4, 123'456,
                          FieldsAre(0, 1205, 800, 3, "Eloksal gri", true, true, lyDikey, 40, 90, 24,
                                    Field(&TProfil::Kimlik, 4), Field(&TKumas::Kimlik, 3), Field(&TLevha::Kimlik, 0)),
                          "Işıklı kasa", "Profil\r\nKumaş", ""));
    // 123,456 kuruş times 3 pieces is 370,368 a line and 740,736 for two. VAT of 2000 basis points
    // is 148,147.2, stored as 148,147, which gives 888,883. A sheet with id 0 is stored as NULL.
    EXPECT_THAT(Sql(Dosya, "SELECT ara_toplam_kurus, kdv_tutari_kurus, genel_toplam_kurus FROM teklifler WHERE id = 2;"
                           "SELECT sira_no, levha_id, toplam_fiyat_kurus FROM teklif_kalemleri WHERE teklif_id = 2"),
                ElementsAre("740736|148147|888883", "1|2|370368", "2|NULL|370368"));

    const TTeklifOzet sonTeklif = Veri.TeklifleriOku().at(0);
    EXPECT_EQ(std::tie(sonTeklif.Kimlik, sonTeklif.MusteriAdi, sonTeklif.Telefon),
              std::tie(kimlik, Musteri.Ad, Musteri.Telefon));
    EXPECT_EQ(ErrorOf([&] { Veri.TeklifOku(3); }), "Teklif kaydı bulunamadı.");
}

TEST_F(IsKayitlariVerisi, AQuoteIsStoredUpToItsLimitsAndOtherwiseNotAtAll)
{
    // Each value sits on its upper limit. The last line alone comes to 999,000,000,000 kuruş, far
    // beyond 32 bits.
    TTeklif sinirda = OrnekTeklif(Musteri, 100);
    sinirda.GecerlilikGun = 3650;
    sinirda.KdvBazPuan = 10'000;
    sinirda.Kalemler[99].BirimKurus = 1'000'000'000;
    sinirda.Kalemler[99].Girdi.Adet = 999;
    EXPECT_EQ(Veri.TeklifOku(Veri.TeklifKaydet(sinirda)).GenelToplam(), sinirda.GenelToplam());

    const char* eksik = "Müşteri, işi tanımlayan ad ve teklif veren firma gerekli.";
    const char* sinir = "Kalem adedini, teklif geçerliliğini ve KDV oranını kontrol edin.";
    const char* kalem = "Kalem açıklaması, adedi veya birim fiyatı geçersiz.";
    // Most cases go one step past a limit or blank a required text. The unknown fabric 42 is
    // different: the database's foreign key refuses it, hence the other message.
    const std::pair<void (*)(TTeklif&), const char*> durumlar[]{
        {[](TTeklif& t) { t.Musteri.Kimlik = 0; }, eksik},
        {[](TTeklif& t) { t.Ozet.IsAdi = " "; }, eksik},
        {[](TTeklif& t) { t.Satici = " "; }, eksik},
        {[](TTeklif& t) { t.Kalemler.clear(); }, sinir},
        {[](TTeklif& t) { t.Kalemler.emplace_back(); }, sinir},
        {[](TTeklif& t) { ++t.GecerlilikGun; }, sinir},
        {[](TTeklif& t) { ++t.KdvBazPuan; }, sinir},
        {[](TTeklif& t) { ++t.Kalemler[99].BirimKurus; }, kalem},
        {[](TTeklif& t) { t.Kalemler[99].BirimKurus = -1; }, kalem},
        {[](TTeklif& t) { ++t.Kalemler[99].Girdi.Adet; }, kalem},
        {[](TTeklif& t) { t.Kalemler[99].Aciklama = " "; }, kalem},
        {[](TTeklif& t) { t.Kalemler[99].Girdi.Kumas.Kimlik = 42; },
         "Kayıt, veritabanı kurallarına uymuyor (FOREIGN KEY constraint failed)."}};
    for (const auto& [boz, mesaj] : durumlar) {
        // A fresh copy for each case, so that one broken field does not carry over into the next.
        TTeklif teklif = sinirda;
        boz(teklif);
        EXPECT_EQ(Ret([&] { Veri.TeklifKaydet(teklif); }), mesaj);
    }
}

TEST_F(IsKayitlariVerisi, AQuoteBecomesAnOrderOnceAndKeepsItsFirstInstallationDate)
{
    // Takes id 1, so that the order under test is quote 2 and there is a line belonging to another
    // quote for the check at the end.
    Veri.TeklifKaydet(OrnekTeklif(Musteri));
    TTeklif siparis = Veri.TeklifOku(Veri.TeklifKaydet(OrnekTeklif(Musteri, 2)));
    // Captures siparis by reference, so each call sends the changes made since. The object was
    // read before the conversion and is not read again; whether an order may be installed is
    // therefore judged by the stored record.
    const auto montaj = [&] { Veri.MontajKaydet(siparis); };
    EXPECT_EQ(Ret(montaj), "Montaj kaydı için teklifi siparişe çevirin.");
    Veri.SipariseCevir(2);
    EXPECT_EQ(Ret([&] { Veri.SipariseCevir(2); }), "Yalnızca kayıtlı bir teklif siparişe çevrilebilir.");

    // Only the first of two lines is filled in, which is not enough. The outer blanks and the line
    // break are trimmed before storing.
    siparis.Kalemler[0].Takilan = " 4 LED\r\n";
    EXPECT_EQ(Ret(montaj), "Her kalem için takılan malzemeleri kaydedin.");
    siparis.Kalemler[1].Takilan = "Trafo";
    montaj();
    EXPECT_TRUE(QDate::fromString(Veri.TeklifOku(2).Ozet.MontajTarihi, "yyyy-MM-dd").isValid());

    // With today's date in place, a second save that overwrote it would go unnoticed; an old date
    // makes the difference visible.
    Sql(Dosya, "UPDATE teklifler SET montaj_tarihi = '2020-01-02' WHERE id = 2");
    siparis.Kalemler[1].Takilan = "2 trafo";
    montaj();
    const TTeklif kayitli = Veri.TeklifOku(2);
    EXPECT_THAT(kayitli.Ozet, FieldsAre(2, 0, _, _, "siparis", "SP-00002", "2020-01-02", _, _, _, _));
    EXPECT_THAT(kayitli.Kalemler,
                ElementsAre(Field(&TTeklifKalemi::Takilan, "4 LED"), Field(&TTeklifKalemi::Takilan, "2 trafo")));

    siparis.Kalemler[1].Kimlik = 1; // A line of the other quote.
    EXPECT_EQ(Ret(montaj), "Sipariş kalemi bulunamadı.");
    siparis.Kalemler.clear();
    EXPECT_EQ(Ret(montaj), "Siparişin montaj kaydı için en az bir kalemi olmalı.");
}
