/*
 * Searches the saved quotes, shows the selected one with its lines, and leads it on to an order,
 * an installation record, a revision or a PDF. A reload filters the list, selects a row and reads
 * that quote into FGecmis, the working copy behind the labels, buttons, texts and documents. While
 * an installation is edited, typing goes into that copy and the list is locked, so that the copy
 * is not replaced before it is saved or cancelled.
 */
#include "planner/windows/uGecmisSekmesi.h"

#include "common/uFormat.h"
#include "common/ui/uDialogs.h"
#include "planner/core/uPdfBelgesi.h"
#include "planner/windows/uKayitSecimi.h"
#include "planner/windows/uPencereAraclari.h"

#include <QStringBuilder>

namespace {

// The search word passes through AramaMetni as well, so both sides are compared in the same form.
QString AranacakMetin(const TTeklifOzet& ozet)
{
    return AramaMetni(ozet.No % u' ' % ozet.SiparisNo % u' ' % ozet.MusteriAdi % u' ' % ozet.Telefon % u' ' %
                      ozet.IsAdi % u' ' % ozet.MontajYeri);
}

QString BaslikMetni(const TTeklifOzet& ozet)
{
    return ozet.No + " · " + ozet.MusteriAdi;
}

QString ListeMetni(const TTeklifOzet& ozet)
{
    return BaslikMetni(ozet) + u'\n' + ozet.IsAdi;
}

QString BilgiMetni(const TTeklif& teklif)
{
    const TTeklifOzet& ozet = teklif.Ozet;
    return Format("%s · %s · %s %s\n%s\n%s TL%s", ozet.IsAdi, DurumMetni(ozet), ozet.SiparisNo, ozet.MontajTarihi,
                  ozet.MontajYeri, KurusMetni(teklif.GenelToplam()), ozet.OncekiKimlik > 0 ? " · Revizyon" : "");
}

QString KalemMetni(const TTeklifKalemi& kalem)
{
    return Format("%d adet · %s", kalem.Girdi.Adet, kalem.Aciklama);
}

QPlainTextEdit* MalzemeKutusuEkle(QVBoxLayout* sutun, const char* ad, const QString& baslik, THandler degisti = {})
{
    QPlainTextEdit* kutu = NewMemo(ad, {}, 0, std::move(degisti));
    kutu->setReadOnly(true);
    // The height hint is ignored, so the two boxes divide the free height by their stretch
    // factors, down to the minimum of 90 each.
    kutu->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    kutu->setMinimumHeight(90);
    QVBoxLayout* alan = Captioned(baslik, kutu);
    alan->setStretchFactor(kutu, 1);
    sutun->addLayout(alan, 1);
    return kutu;
}

} // namespace

TGecmisSekmesi::TGecmisSekmesi(TdmVeritabani& veritabani) : FVeritabani(veritabani)
{
    const auto [sol, sag, sagAlt] = TIkiSutun(this, true);
    // Passing the open quote's id keeps it selected while it still matches the search; otherwise
    // the first match is opened.
    FGecmisArama = MetinKutusuEkle(
        sol, "FGecmisArama", "İş ara", [this] { GecmisiYukle(FGecmis.Ozet.Kimlik); },
        "Müşteri, telefon, numara veya montaj yeri");
    FGecmisListesi = NewList(
        "FGecmisListesi", [this] { GecmisKaydiniGoster(); }, 43);
    sol->addWidget(FGecmisListesi);
    AyrintilariKur(sag, sagAlt);
    // No quotes have been read yet, so this only puts labels and buttons into their empty state.
    // The list is first filled by a later call.
    GecmisKaydiniGoster();
}

void TGecmisSekmesi::AyrintilariKur(QVBoxLayout* sutun, QVBoxLayout* montaj)
{
    FGecmisBaslik = BaslikEtiketi({}, "FGecmisBaslik");
    sutun->addWidget(FGecmisBaslik);
    FGecmisBilgi = NewWrappedLabel({}, "FGecmisBilgi");
    sutun->addWidget(FGecmisBilgi);

    // These handlers look at FGecmis when pressed, so they need no renewal when another quote is
    // opened.
    FTeklifPdf = DugmeEkle(sutun, "FTeklifPdf", "Teklif PDF’i kaydet", [this] {
        BelgePdfKaydet("Fiyat teklifi", FGecmis.Ozet.No + "-teklif.pdf", TeklifBelgesiSatirlari(FGecmis));
    });
    FRevizyon = DugmeEkle(sutun, "FRevizyon", "Bu tekliften revizyon oluştur", [this] { RevizyonIstendi(FGecmis); });
    FSiparis = DugmeEkle(sutun, "FSiparis", "Siparişe çevir", [this] { SipariseCevir(); });
    FServisPdf = DugmeEkle(sutun, "FServisPdf", "Servis föyü PDF’i kaydet", [this] {
        BelgePdfKaydet("Servis föyü", FGecmis.Ozet.SiparisNo + "-servis.pdf", ServisFoyuSatirlari(FGecmis));
    });

    FKalemSecimi = SecimEkle(sutun, "FKalemSecimi", "İş kalemi", {}, [this] { KalemiGoster(); });
    FPlanlanan = MalzemeKutusuEkle(sutun, "FPlanlanan", "Teklifte planlanan malzemeler");
    FTakilan = MalzemeKutusuEkle(sutun, "FTakilan", "Montajda takılan malzemeler", [this] { TakilanDegisti(); });
    // Below the scrolling part, so that the installation can be saved or cancelled on a short screen too.
    FPlanKopyala =
        DugmeEkle(montaj, "FPlanKopyala", "Bu kalemin planını montaj listesine aktar", [this] { PlaniMontajaAktar(); });
    FMontaj = DugmeEkle(montaj, "FMontaj", {}, [this] { MontajDuzenle(); });
    FMontajIptal = DugmeEkle(montaj, "FMontajIptal", "Montaj düzenlemesini iptal et", [this] { MontajIptal(); });

    // Its place stays free: else it would appear where FMontaj was just pressed, and a second press would cancel.
    QSizePolicy yeriKalsin = FMontajIptal->sizePolicy();
    yeriKalsin.setRetainSizeWhenHidden(true);
    FMontajIptal->setSizePolicy(yeriKalsin);
}

void TGecmisSekmesi::Yenile()
{
    // An error in reading goes on to the caller here, whereas GecmisiYukle reports it and empties
    // the list.
    GecmisListesiniDoldur(FGecmis.Ozet.Kimlik);
}

void TGecmisSekmesi::YeniTeklifiGoster(std::int64_t kimlik)
{
    // An old search could hide the new quote from the list, and then the first match would be
    // opened instead.
    FGecmisArama->clear();
    GecmisiYukle(kimlik);
}

/// Chooses the quote with that id, or else the first.
void TGecmisSekmesi::GecmisListesiniDoldur(std::int64_t kimlik)
{
    // A reload would overwrite FGecmis and with it the materials typed so far, so the list waits
    // until the edit is over.
    if (FMontajDuzenleniyor)
        return;
    const QString aranan = AramaMetni(FGecmisArama->text().trimmed());
    FTeklifSatirlari =
        Suz(FVeritabani.TeklifleriOku(), [&](const TTeklifOzet& ozet) { return AranacakMetin(ozet).contains(aranan); });
    // A quote hidden by the filter has no row, and max turns its negative result into 0, the first
    // row.
    FillList(FGecmisListesi, KayitMetinleri(FTeklifSatirlari, ListeMetni),
             std::max(0, KayitSatiri(FTeklifSatirlari, kimlik)));
    GecmisKaydiniGoster();
}

void TGecmisSekmesi::GecmisiYukle(std::int64_t kimlik)
{
    if (Attempt(this, "Geçmiş okunamadı. ", [&] { GecmisListesiniDoldur(kimlik); }))
        return;
    // The old rows go as well, so that after a failed read no button acts on a quote that may be
    // out of date.
    FillList(FGecmisListesi, {}, NoRow);
    GecmisKaydiniGoster();
}

void TGecmisSekmesi::GecmisKaydiniGoster()
{
    // Cleared first and filled only after the quote has been read and its text made. A failure in
    // either step thus leaves an empty quote, for which the title reports no record and the
    // buttons for it are disabled.
    FGecmis = {};
    QString bilgi;
    if (const int satir = SelectedRow(FGecmisListesi); satir >= 0) {
        Attempt(this, "Teklif açılamadı. ", [&] {
            const TTeklif teklif = FVeritabani.TeklifOku(FTeklifSatirlari[satir].Kimlik);
            bilgi = BilgiMetni(teklif);
            FGecmis = teklif;
        });
    }
    FGecmisBaslik->setText(FGecmis.Ozet.Kimlik != 0 ? BaslikMetni(FGecmis.Ozet) : "İş kaydı yok");
    FGecmisBilgi->setText(bilgi);
    SecimiDoldur(FKalemSecimi, KayitMetinleri(FGecmis.Kalemler, KalemMetni), 0);
    KalemiGoster();
    KontrolleriGuncelle();
}

void TGecmisSekmesi::KalemiGoster()
{
    // A copy, because filling FTakilan during an edit sets off TakilanDegisti, which writes into
    // the same line of FGecmis.
    const TTeklifKalemi kalem = SeciliKayit(FKalemSecimi, FGecmis.Kalemler);
    FPlanlanan->setPlainText(kalem.Planlanan);
    FTakilan->setPlainText(kalem.Takilan);
    FPlanKopyala->setEnabled(!kalem.Planlanan.isEmpty());
}

// Durum lets a quote become an order and only an order take an installation, so FSiparis and
// FMontaj are not enabled together. During an edit, whatever could replace FGecmis or carry it off
// unsaved as a revision or service sheet is disabled.
void TGecmisSekmesi::KontrolleriGuncelle()
{
    const TTeklifOzet& ozet = FGecmis.Ozet;
    const bool kalemVar = !FGecmis.Kalemler.empty();
    FGecmisArama->setEnabled(!FMontajDuzenleniyor);
    FGecmisListesi->setEnabled(!FMontajDuzenleniyor);
    FTeklifPdf->setEnabled(kalemVar);
    FRevizyon->setEnabled(kalemVar && !FMontajDuzenleniyor);
    FSiparis->setEnabled(kalemVar && ozet.Durum == "teklif");
    FServisPdf->setEnabled(!ozet.MontajTarihi.isEmpty() && !FMontajDuzenleniyor);
    FTakilan->setReadOnly(!FMontajDuzenleniyor);
    FPlanKopyala->setVisible(FMontajDuzenleniyor);
    FMontaj->setEnabled(kalemVar && ozet.Durum == "siparis");
    FMontaj->setText(FMontajDuzenleniyor ? "Takılan malzemeleri kaydet" : "Montaj kaydını düzenle");
    FMontajIptal->setVisible(FMontajDuzenleniyor);
}

void TGecmisSekmesi::SipariseCevir()
{
    const std::int64_t kimlik = FGecmis.Ozet.Kimlik;
    // Nothing is written without a yes, and only a successful change leads to the reload, which
    // brings the new Durum and with it the other buttons.
    if (Dialogs().Confirm(this, FGecmis.Ozet.No + " siparişe çevrilsin mi?") &&
        Attempt(this, "Sipariş oluşturulamadı. ", [&] { FVeritabani.SipariseCevir(kimlik); }))
        GecmisiYukle(kimlik);
}

/// The first press starts the edit, the second saves it.
void TGecmisSekmesi::MontajDuzenle()
{
    if (!FMontajDuzenleniyor) {
        FMontajDuzenleniyor = true;
        KontrolleriGuncelle();
    } else if (Attempt(this, "Montaj kaydedilemedi. ", [this] { FVeritabani.MontajKaydet(FGecmis); })) {
        // The flag falls before the reload, which does nothing while it is set. If saving fails it
        // stays set, and the typed materials are kept for another try.
        FMontajDuzenleniyor = false;
        GecmisiYukle(FGecmis.Ozet.Kimlik);
        ShowInformation(this, "Montaj ve takılan malzemeler kaydedildi.");
    }
}

/// Drops what was not saved. The whole list is read again, because a quote may have been saved meanwhile.
void TGecmisSekmesi::MontajIptal()
{
    // Cleared first for the same reason: the reload has to replace the working copy, or the typed
    // text would remain.
    FMontajDuzenleniyor = false;
    GecmisiYukle(FGecmis.Ozet.Kimlik);
}

void TGecmisSekmesi::TakilanDegisti()
{
    // Showing a quote or another line changes the box too, and outside an edit that must not write
    // into FGecmis.
    if (FMontajDuzenleniyor) // Stored with the line ends of the planned materials.
        FGecmis.Kalemler.at(FKalemSecimi->currentIndex()).Takilan = FTakilan->toPlainText().replace(u'\n', "\r\n");
}

void TGecmisSekmesi::PlaniMontajaAktar()
{
    // Only an empty box is filled, so typed materials are not overwritten. Setting the text runs
    // TakilanDegisti, which carries the plan into the copy that is saved.
    if (FTakilan->toPlainText().trimmed().isEmpty())
        FTakilan->setPlainText(FPlanlanan->toPlainText());
    else
        ShowWarning(this, "Planı aktarmak için bu kalemin takılan malzeme alanını boşaltın.");
}

void TGecmisSekmesi::BelgePdfKaydet(const QString& baslik, const QString& dosyaAdi, const TBelge& belge)
{
    // The lambda refers to this method's arguments, so it may be used only until PdfKaydet
    // returns.
    PdfKaydet(this, dosyaAdi, [&](const QString& dosya) { SatirlariPdfKaydet(dosya, baslik, belge); });
}
