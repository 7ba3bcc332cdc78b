/*
 * Works out the amounts of a quote and builds the lines of two papers, one with prices for the
 * customer and one with the installed materials for the fitters. A calculated box first becomes a
 * quote line whose planned materials are fixed as text, with its unit price still 0. Amounts then
 * run from line to subtotal to tax to grand total, each worked out afresh from the lines on every
 * call, so no stored total can go stale. The customer also passes through JSON, where writer and
 * reader must use the same keys.
 */
#include "planner/core/uTeklif.h"

#include "common/uCurrency.h"
#include "common/uErrors.h"
#include "common/uFormat.h"
#include "common/uJson.h"
#include "planner/core/uBirimler.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <map>

namespace {

constexpr bool Baslik = true;

std::int64_t Sigdir(TInt128 kurus)
{
    // The cast drops the high bits, so a value equals its own cast only when it fits in 64 bits.
    if (kurus != static_cast<std::int64_t>(kurus))
        throw EArgumentError("Teklif tutarı çok büyük.");
    return static_cast<std::int64_t>(kurus);
}

/// The LED pieces and the transformers of one box: equal ones counted together, in the order of their texts.
QStringList SayilanMalzemeler(const TKasaSonucu& sonuc)
{
    // The whole text is the key: pieces that print alike merge into one line, and a difference in
    // any printed value starts another.
    std::map<QString, std::int64_t> adetler;
    for (const TBarYerlesimi& parca : sonuc.SiraBarlari) {
        // The pieces describe one row, and every row repeats them: two equal bars in a row and 5
        // rows count as 10.
        adetler[Format("LED · %s · %d V · %.2f W · %.1f cm", parca.Bar.Ad, parca.Bar.GerilimVolt,
                       Watt(parca.GucMiliwatt), Santimetre(parca.UzunlukMm))] += sonuc.ToplamSiraAdedi();
    }
    for (const TTrafoGrubu& grup : sonuc.TrafoGruplari) {
        const TTrafo& trafo = grup.Trafo;
        ++adetler[Format("Trafo · %s · %d V · %.2f W · %s", trafo.Ad, trafo.GerilimVolt, Watt(trafo.GucMiliwatt),
                         trafo.IpSinifi)];
    }

    QStringList satirlar;
    for (const auto& [malzeme, adet] : adetler)
        satirlar << Format("%s · %d adet/kasa", malzeme, adet);
    return satirlar;
}

QStringList PlanlananMalzemeler(const TKasaSonucu& sonuc)
{
    const TKasaGirdisi& girdi = sonuc.Girdi;
    QStringList satirlar{Format("Kasa profili · %s · %.2f m/kasa", girdi.Profil.Ad, Metre(sonuc.ProfilCevresiMm))};
    if (!sonuc.AraKayitKonumlariMm.empty()) {
        satirlar << Format("Ara kayıt · %s · %d adet/kasa · %.1f cm", girdi.Profil.AraKayitProfilAdi,
                           sonuc.AraKayitKonumlariMm.size(), Santimetre(sonuc.AraKayitBoyuMm));
    }
    if (sonuc.KoseAparatiAdedi > 0)
        satirlar << Format("Köşe aparatı · %d adet/kasa", sonuc.KoseAparatiAdedi);
    if (sonuc.TBaglantiAdedi > 0)
        satirlar << Format("T bağlantı aparatı · %d adet/kasa", sonuc.TBaglantiAdedi);
    // A sheet whose Kimlik is 0 gives no back panel line.
    if (girdi.Levha.Kimlik > 0) {
        satirlar << Format("Arka levha · %s · %.1f × %.1f cm/kasa", girdi.Levha.Ad, Santimetre(sonuc.LevhaEnMm),
                           Santimetre(sonuc.LevhaBoyMm));
    }
    satirlar << Format("Kumaş · %s · %d yüz/kasa · %.2f × %.2f cm", girdi.Kumas.Ad, sonuc.BaskiYuzAdedi,
                       Santimetre(sonuc.BaskiEnMm), Santimetre(sonuc.BaskiBoyMm));
    satirlar << Format("Fitil · %.2f m/kasa", Metre(sonuc.FitilMm));
    return satirlar + SayilanMalzemeler(sonuc);
}

/// A blank text gives no line.
void BelgeSatiriEkle(TBelge& belge, const QString& metin, bool baslik = false)
{
    if (!metin.trimmed().isEmpty())
        belge.push_back({metin, baslik});
}

void DoluysaEkle(TBelge& belge, const QString& etiket, const QString& deger)
{
    // The value is tested before it joins its label, because the label alone would make the line
    // non-blank and BelgeSatiriEkle would keep it.
    if (!deger.isEmpty())
        BelgeSatiriEkle(belge, etiket + deger);
}

} // namespace

std::int64_t TTeklifKalemi::Tutar() const
{
    // Widening before the multiplication keeps the product exact, so Sigdir judges the true amount
    // and not a wrapped one.
    return Sigdir(TInt128{BirimKurus} * Girdi.Adet);
}

std::int64_t TTeklif::AraToplam() const
{
    // The lines are checked one by one in Tutar; their sum has ample room in 128 bits and needs
    // only the check at the end. A quote without lines gives 0.
    TInt128 toplam = 0;
    for (const TTeklifKalemi& kalem : Kalemler)
        toplam += kalem.Tutar();
    return Sigdir(toplam);
}

std::int64_t TTeklif::KdvTutari() const
{
    // Basis points are hundredths of a percent, hence the 10,000: 12,348 kuruş at 2000 points is
    // 2469.6 and becomes 2470.
    return Sigdir(DivideRounded(TInt128{AraToplam()} * KdvBazPuan, 10'000));
}

std::int64_t TTeklif::GenelToplam() const
{
    // The tax is added already rounded, so the printed subtotal and tax add up exactly to the
    // printed total: 12,348 + 2470 = 14,818.
    return Sigdir(TInt128{AraToplam()} + KdvTutari());
}

QString KurusMetni(std::int64_t kurus)
{
    return MoneyText(kurus);
}

QString DurumMetni(const TTeklifOzet& ozet)
{
    // The installation date is tested first and wins over Durum, so an installed order no longer
    // reads as a plain order.
    if (!ozet.MontajTarihi.isEmpty())
        return "Montaj kaydı var";
    if (ozet.Durum == "siparis")
        return "Sipariş";
    // Any value other than the two tested ones reads as a quote.
    return ozet.Durum == "taslak" ? "Taslak" : "Teklif";
}

QString MusteriJson(const TMusteri& musteri)
{
    // MusteriJsondanOku looks up these same keys. Renaming one makes that field come back empty
    // from every snapshot already stored.
    return TJson::Object({{"ad", musteri.Ad},
                          {"firma", musteri.Firma},
                          {"yetkili", musteri.Yetkili},
                          {"telefon", musteri.Telefon},
                          {"eposta", musteri.Eposta},
                          {"adres", musteri.Adres},
                          {"vergi_dairesi", musteri.VergiDairesi},
                          {"vergi_no", musteri.VergiNo}})
        .Text();
}

TMusteri MusteriJsondanOku(const QString& metin)
{
    // Text that cannot be parsed gives an empty object, in which each lookup yields false or an
    // empty string, so no error is raised. A value of another JSON type does the same.
    const QJsonObject nesne = QJsonDocument::fromJson(metin.toUtf8()).object();
    return {.Firma = nesne["firma"].toBool(),
            .Ad = nesne["ad"].toString(),
            .Yetkili = nesne["yetkili"].toString(),
            .Telefon = nesne["telefon"].toString(),
            .Eposta = nesne["eposta"].toString(),
            .Adres = nesne["adres"].toString(),
            .VergiDairesi = nesne["vergi_dairesi"].toString(),
            .VergiNo = nesne["vergi_no"].toString()};
}

TTeklifKalemi TeklifKalemiOlustur(const TKasaSonucu& sonuc)
{
    const TKasaGirdisi& girdi = sonuc.Girdi;
    QString aciklama =
        Format("Işıklı kasa · %.1f × %.1f cm · %s", Santimetre(girdi.EnMm), Santimetre(girdi.BoyMm), girdi.Profil.Ad);
    if (!girdi.Renk.isEmpty())
        aciklama += " · " + girdi.Renk;
    // The fields not named here keep their defaults: BirimKurus is 0 and Takilan is empty.
    return {.Girdi = girdi, .Aciklama = aciklama, .Planlanan = PlanlananMalzemeler(sonuc).join("\r\n")};
}

TBelge TeklifBelgesiSatirlari(const TTeklif& teklif)
{
    TBelge belge;
    BelgeSatiriEkle(belge, teklif.Satici, Baslik);
    BelgeSatiriEkle(belge, teklif.Ozet.No + "  ·  " + teklif.Ozet.Tarih, Baslik);
    if (teklif.GecerlilikGun > 0)
        BelgeSatiriEkle(belge, Format("Teklif geçerliliği %d gün", teklif.GecerlilikGun));

    const TMusteri& musteri = teklif.Musteri;
    BelgeSatiriEkle(belge, "Müşteri", Baslik);
    for (const QString& bilgi : {musteri.Ad, musteri.Yetkili, musteri.Telefon, musteri.Eposta, musteri.Adres})
        BelgeSatiriEkle(belge, bilgi);
    // The tax line needs a company and a tax number; trimming removes the leading space when the
    // tax office is empty.
    if (musteri.Firma && !musteri.VergiNo.isEmpty())
        BelgeSatiriEkle(belge, (musteri.VergiDairesi + " " + musteri.VergiNo).trimmed());

    BelgeSatiriEkle(belge, teklif.Ozet.IsAdi, Baslik);
    DoluysaEkle(belge, "Montaj yeri ", teklif.Ozet.MontajYeri);
    for (const TTeklifKalemi& kalem : teklif.Kalemler) {
        BelgeSatiriEkle(belge, kalem.Aciklama, Baslik);
        BelgeSatiriEkle(belge, Format("%d adet × %s TL  ·  %s TL", kalem.Girdi.Adet, KurusMetni(kalem.BirimKurus),
                                      KurusMetni(kalem.Tutar())));
    }

    BelgeSatiriEkle(belge, "Ara toplam  " + KurusMetni(teklif.AraToplam()) + " TL");
    // The doubled percent sign prints one, ahead of the number as Turkish writes it: 2000 basis
    // points give %20.
    BelgeSatiriEkle(belge, Format("KDV %%%s  ·  %s TL", FormatFloat("0.##", teklif.KdvBazPuan / 100.0),
                                  KurusMetni(teklif.KdvTutari())));
    BelgeSatiriEkle(belge, "Genel toplam  " + KurusMetni(teklif.GenelToplam()) + " TL", Baslik);
    DoluysaEkle(belge, "Teslim süresi ", teklif.TeslimSuresi);
    DoluysaEkle(belge, "Ödeme koşulları ", teklif.OdemeKosullari);
    BelgeSatiriEkle(belge, teklif.Notlar);
    return belge;
}

TBelge ServisFoyuSatirlari(const TTeklif& teklif)
{
    TBelge belge;
    BelgeSatiriEkle(belge, teklif.Ozet.IsAdi, Baslik);
    BelgeSatiriEkle(belge, teklif.Ozet.No + "  ·  " + teklif.Ozet.SiparisNo);
    BelgeSatiriEkle(belge, "Montaj kaydı " + teklif.Ozet.MontajTarihi);
    BelgeSatiriEkle(belge, teklif.Musteri.Ad + "  ·  " + teklif.Musteri.Telefon);
    BelgeSatiriEkle(belge, "Montaj yeri " + teklif.Ozet.MontajYeri);
    for (const TTeklifKalemi& kalem : teklif.Kalemler) {
        BelgeSatiriEkle(belge, Format("%s  ·  %d adet", kalem.Aciklama, kalem.Girdi.Adet), Baslik);
        // Splitting at either character accepts all line ends. A "\r\n" pair leaves an empty piece
        // between its halves, which BelgeSatiriEkle drops.
        for (const QString& malzeme : kalem.Takilan.split(QRegularExpression("[\r\n]")))
            BelgeSatiriEkle(belge, malzeme.trimmed());
    }
    return belge;
}
