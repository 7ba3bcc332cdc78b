#include "planner/windows/uTaslakSekmesi.h"

#include "common/uErrors.h"
#include "common/uFormat.h"
#include "common/uNumbers.h"
#include "common/ui/uDialogs.h"
#include "planner/core/uBirimler.h"
#include "planner/windows/uKayitSecimi.h"
#include "planner/windows/uMusteriSekmesi.h"

#include <utility>

namespace {

constexpr int EnCokFiyatTl = 10'000'000;
constexpr int EnCokKdvYuzdesi = 100;
constexpr int VarsayilanGecerlilikGun = 15;

/// An amount in hundredths. Only digits and the user's decimal mark pass, so that "1.500" is never taken for 1,5, and
/// the digits typed count as they stand, so that "12,34999" is never taken for 12,35.
std::optional<int> TutarCoz(const QString& metin, int ustSinir)
{
    constexpr int Basamak = 2;
    const auto izinli = [ayrac = DecimalMark()](QChar harf) { return (harf >= u'0' && harf <= u'9') || harf == ayrac; };
    const auto tutar =
        std::ranges::all_of(metin.trimmed(), izinli) ? TDecimal::Parse(metin, DecimalMark()) : std::nullopt;
    const auto yuzdeler = tutar && tutar->Decimals() <= Basamak ? tutar->Scaled(Basamak) : std::nullopt;
    if (!yuzdeler || *yuzdeler > std::int64_t{ustSinir} * 100)
        return std::nullopt;
    return static_cast<int>(*yuzdeler);
}

} // namespace

TTaslakSekmesi::TTaslakSekmesi(TdmVeritabani& veritabani) : FVeritabani(veritabani)
{
    const auto [sol, sag, _] = TIkiSutun(this);
    FMusteriSecimi = SecimEkle(sol, "FMusteriSecimi", "Müşteri");
    FSatici = MetinKutusuEkle(sol, "FSatici", "Teklif veren firma");
    FIsAdi = MetinKutusuEkle(sol, "FIsAdi", "İş adı");
    FMontajYeri = MetinKutusuEkle(sol, "FMontajYeri", "Şube / montaj adresi", {}, "Boşsa müşteri adresi kullanılır");
    FGecerlilik = MetinKutusuEkle(sol, "FGecerlilik", "Geçerlilik (gün)");
    FKdv = MetinKutusuEkle(
        sol, "FKdv", "KDV (%)", [this] { TaslakTutariniGuncelle(); }, "Oranı girin, ör. 20");
    FTeslim = MetinKutusuEkle(sol, "FTeslim", "Teslim süresi");
    FOdeme = MetinKutusuEkle(sol, "FOdeme", "Ödeme koşulları");
    FNot = MetinKutusuEkle(sol, "FNot", "Teklif notu");
    sol->addStretch();

    sag->addWidget(BaslikEtiketi("Teklif kalemleri"));
    sag->addWidget(NewWrappedLabel("Kalem eklemek için hesaplayıcıda “Teklife Ekle” düğmesini kullanın."));
    FTaslakTutar = NewWrappedLabel({}, "FTaslakTutar");
    FTaslakTutar->setFont(UiFont(13, true));
    sag->addWidget(FTaslakTutar);
    FTaslakKaydet = DugmeEkle(sag, "FTaslakKaydet", "Teklifi kaydet", [this] { TaslagiKaydet(); });
    FTaslakPaneli = new QVBoxLayout;
    sag->addLayout(FTaslakPaneli);
    sag->addStretch();

    TaslagiGoster({});
}

void TTaslakSekmesi::MusterileriGoster(std::vector<TMusteri> musteriler, std::int64_t seciliKimlik)
{
    FMusteriler = std::move(musteriler);
    SecimiDoldur(FMusteriSecimi, KayitMetinleri(FMusteriler, MusteriMetni), KayitSatiri(FMusteriler, seciliKimlik));
}

bool TTaslakSekmesi::MusteriyiSec(std::int64_t kimlik)
{
    const int satir = KayitSatiri(FMusteriler, kimlik);
    if (satir >= 0)
        FMusteriSecimi->setCurrentIndex(satir);
    return satir >= 0;
}

TMusteri TTaslakSekmesi::SeciliMusteri() const
{
    return SeciliKayit(FMusteriSecimi, FMusteriler);
}

void TTaslakSekmesi::TaslagiGoster(const TTeklif& teklif)
{
    while (KalemVar())
        TaslakSatiriniCikar(FTaslakSatirlari.back().Panel);
    FTaslak = teklif;
    FTaslak.Kalemler.clear();

    FSatici->setText(teklif.Satici);
    FIsAdi->setText(teklif.Ozet.IsAdi);
    FMontajYeri->setText(teklif.Ozet.MontajYeri);
    FTeslim->setText(teklif.TeslimSuresi);
    FOdeme->setText(teklif.OdemeKosullari);
    FNot->setText(teklif.Notlar);
    const bool yeni = teklif.GecerlilikGun == 0;
    FGecerlilik->setText(Format("%d", yeni ? VarsayilanGecerlilikGun : std::max(teklif.GecerlilikGun, 1)));
    FKdv->setText(yeni ? QString() : FormatFloat("0.##", teklif.KdvBazPuan / 100.0));

    for (const TTeklifKalemi& kalem : teklif.Kalemler)
        TaslakSatiriEkle(kalem, FormatFloat("0.00", static_cast<double>(kalem.BirimKurus) / 100));
    TaslakTutariniGuncelle();
}

void TTaslakSekmesi::KalemEkle(const TTeklifKalemi& kalem)
{
    if (FTaslak.Kalemler.size() >= EnCokKalem)
        throw EInvalidOperation("Bir teklife en fazla 100 kalem eklenebilir.");
    TaslakSatiriEkle(kalem, {});
    TaslakTutariniGuncelle();
}

void TTaslakSekmesi::TaslakSatiriEkle(const TTeklifKalemi& kalem, const QString& fiyat)
{
    auto* panel = new QFrame;
    panel->setFrameShape(QFrame::StyledPanel);
    auto* sutun = new QVBoxLayout(panel);
    const TKasaGirdisi& girdi = kalem.Girdi;
    sutun->addWidget(NewHeading(
        Format("%d adet · %.1f × %.1f cm", girdi.Adet, Santimetre(girdi.EnMm), Santimetre(girdi.BoyMm)), 13));
    const TTaslakSatiri satir{
        panel, MetinKutusuEkle(sutun, "Aciklama", "Kalem açıklaması"),
        MetinKutusuEkle(sutun, "Fiyat", "Birim fiyat, KDV hariç (TL)", [this] { TaslakTutariniGuncelle(); })};
    satir.Aciklama->setText(kalem.Aciklama);
    satir.Fiyat->setText(fiyat);
    DugmeEkle(sutun, "btnKalemiCikar", "Kalemi çıkar", [this, panel] {
        TaslakSatiriniCikar(panel);
        TaslakTutariniGuncelle();
    });

    FTaslakPaneli->addWidget(panel);
    FTaslakSatirlari.push_back(satir);
    FTaslak.Kalemler.push_back(kalem);
}

void TTaslakSekmesi::TaslakSatiriniCikar(QWidget* panel)
{
    const auto satir = std::ranges::find(FTaslakSatirlari, panel, &TTaslakSatiri::Panel);
    FTaslak.Kalemler.erase(FTaslak.Kalemler.begin() + (satir - FTaslakSatirlari.begin()));
    FTaslakSatirlari.erase(satir);
    panel->hide();
    panel->deleteLater(); // Its button may still be inside its click.
}

void TTaslakSekmesi::TaslakTutariniGuncelle()
{
    FTaslakKaydet->setEnabled(KalemVar());
    FTaslakTutar->setText(TutarMetni());
}

QString TTaslakSekmesi::TutarMetni() const
{
    if (!KalemVar())
        return "Taslakta kalem yok.";

    TTeklif teklif = FTaslak;
    for (std::size_t no = 0; no < teklif.Kalemler.size(); ++no) {
        const auto kurus = TutarCoz(FTaslakSatirlari[no].Fiyat->text(), EnCokFiyatTl);
        if (!kurus)
            return "Her kalemin birim fiyatını girin.";
        teklif.Kalemler[no].BirimKurus = *kurus;
    }

    const auto kdv = TutarCoz(FKdv->text(), EnCokKdvYuzdesi);
    if (!kdv)
        return "Ara toplam " + KurusMetni(teklif.AraToplam()) + " TL";
    teklif.KdvBazPuan = *kdv;
    return Format("Ara toplam %s TL    KDV %s TL    Toplam %s TL", KurusMetni(teklif.AraToplam()),
                  KurusMetni(teklif.KdvTutari()), KurusMetni(teklif.GenelToplam()));
}

TTeklif TTaslakSekmesi::TaslagiOku() const
{
    TTeklif teklif = FTaslak;
    teklif.Musteri = SeciliMusteri();
    if (teklif.Musteri.Kimlik == 0)
        throw EArgumentError("Müşteriler sekmesinden bir müşteri kaydedin veya mevcut kaydı seçin.");

    teklif.Satici = FSatici->text().trimmed();
    teklif.Ozet.IsAdi = FIsAdi->text().trimmed();
    teklif.Ozet.MontajYeri = FMontajYeri->text().trimmed();
    if (teklif.Ozet.MontajYeri.isEmpty())
        teklif.Ozet.MontajYeri = teklif.Musteri.Adres;
    teklif.TeslimSuresi = FTeslim->text().trimmed();
    teklif.OdemeKosullari = FOdeme->text().trimmed();
    teklif.Notlar = FNot->text().trimmed();

    const auto gun = ParseInteger(FGecerlilik->text());
    if (!gun || !std::in_range<int>(*gun))
        throw EArgumentError("Geçerlilik süresini gün olarak girin.");
    teklif.GecerlilikGun = static_cast<int>(*gun);

    const auto kdv = TutarCoz(FKdv->text(), EnCokKdvYuzdesi);
    if (!kdv)
        throw EArgumentError("KDV oranını 0 ile 100 arasında en fazla iki ondalık basamakla girin.");
    teklif.KdvBazPuan = *kdv;

    for (std::size_t no = 0; no < teklif.Kalemler.size(); ++no) {
        const auto kurus = TutarCoz(FTaslakSatirlari[no].Fiyat->text(), EnCokFiyatTl);
        if (!kurus)
            throw EArgumentError(Format("%d. kalemin birim fiyatını kontrol edin.", no + 1));
        teklif.Kalemler[no].BirimKurus = *kurus;
        teklif.Kalemler[no].Aciklama = FTaslakSatirlari[no].Aciklama->text().trimmed();
    }
    return teklif;
}

void TTaslakSekmesi::TaslagiKaydet()
{
    std::int64_t kimlik = 0;
    if (!Attempt(this, "Teklif kaydedilemedi. ", [&] { kimlik = FVeritabani.TeklifKaydet(TaslagiOku()); }))
        return;
    TaslagiGoster({.Satici = FSatici->text().trimmed()});
    Kaydedildi(kimlik);
}
