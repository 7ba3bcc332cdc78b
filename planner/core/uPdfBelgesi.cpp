/*
 * Lays out headings and paragraphs on A4 pages and saves them as a PDF. PdfBelgesiYaz draws the
 * first header, with the technical drawing when there is a result, then flows the body and writes
 * the finished bytes. One vertical position, FY, ties the steps together: a header sets it, each
 * block moves it down, and a block that would pass the bottom edge starts a new page. Everything
 * stays in memory until the end, so an error while drawing leaves the target file untouched.
 */
#include "planner/core/uPdfBelgesi.h"

#include "common/uErrors.h"
#include "common/uFiles.h"
#include "common/uFormat.h"
#include "planner/core/uRecete.h"
#include "planner/core/uTeknikCizim.h"
#include "planner/core/uYazi.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

namespace {

// The page, in points.
constexpr int InctekiNokta = 72;
constexpr double Sol = 36;
constexpr double MetinGenisligi = 523;
constexpr double GovdeUstu = 64;
constexpr double CizimliGovdeUstu = 410;
constexpr double GovdeAlti = 790;
constexpr QRectF CizimAlani(QPointF(24, 76), QPointF(571, 390));
constexpr QPointF UstBilgiYeri(Sol, 42);
constexpr QPointF CizimNotuYeri(Sol, 62);
constexpr QLineF AltCizgi(Sol, 805, Sol + MetinGenisligi, 805);
constexpr QPointF AltBilgiYeri(Sol, 821);
constexpr QPointF SayfaNoYeri(510, 821);

constexpr double GovdeBoyutu = 10.5;
constexpr double ParagrafAraligi = 5;
constexpr double BaslikUstuBosluk = 10;
// Covers the 10 points above a heading and the 5 after it, which its own height does not include.
constexpr double BaslikPayi = 16;
constexpr double BasligaBagliYukseklik = 50; ///< This much of the next paragraph stays with a heading.

constexpr QRgb SayfaRengi = 0xFF25354A;
constexpr TYazi UstBilgiYazisi{16, SayfaRengi, true};
constexpr TYazi KucukYazi{9, SayfaRengi};

class TPdfYazici {
public:
    explicit TPdfYazici(const QString& baslik) : FBaslik(baslik)
    {
        FCikti.open(QIODevice::WriteOnly);
        FPdf.setTitle(baslik);
        FPdf.setCreator("Zorvalen");
        // The resolution and layout are set before begin(), which starts the first page with them.
        // Empty margins put the origin at the corner of the sheet.
        FPdf.setResolution(InctekiNokta);
        FPdf.setPageLayout({QPageSize(QPageSize::A4), QPageLayout::Portrait, {}});
        Denetle(FTuval.begin(&FPdf));
    }

    void UstBilgiYaz()
    {
        UstBilgiYazisi.Ciz(FTuval, UstBilgiYeri, "ZORVALEN · " + FBaslik);
        FY = GovdeUstu;
    }

    void CizimliUstBilgiYaz(const TKasaSonucu& sonuc)
    {
        UstBilgiYazisi.Ciz(FTuval, UstBilgiYeri, "ZORVALEN");
        KucukYazi.Ciz(FTuval, CizimNotuYeri, "Üretim reçetesi · Trafo konumları şematiktir.");
        TeknikCizimiCiz(FTuval, CizimAlani, sonuc);
        FY = CizimliGovdeUstu;
    }

    void GovdeyiYaz(const TBelge& belge)
    {
        const std::vector<TParagraf> paragraflar = ParagraflariOlustur(belge, MetinGenisligi, GovdeBoyutu);
        for (std::size_t no = 0; no < belge.size(); ++no) {
            if (belge[no].Baslik) {
                const double sonraki = no + 1 < belge.size() ? paragraflar[no + 1].Yukseklik() : 0;
                // A heading of 14 points before a paragraph of 80 asks for 14 + 16 + 50 = 80. At
                // FY = 715 that would pass 790, so the heading moves to the next page along with
                // its text.
                YerAc(paragraflar[no].Yukseklik() + BaslikPayi + std::min(sonraki, BasligaBagliYukseklik));
                FY += BaslikUstuBosluk;
            }
            ParagrafYaz(paragraflar[no]);
        }
    }

    QByteArray Bitir()
    {
        // The last page still lacks its footer here. The bytes are taken only after end(), which
        // completes the PDF in the buffer.
        SayfaBitir();
        Denetle(FTuval.end());
        return FCikti.data();
    }

private:
    static void Denetle(bool basarili)
    {
        if (!basarili)
            throw EInvalidOperation("PDF belgesi oluşturulamadı.");
    }

    /// Only a paragraph that no page could hold is split.
    void ParagrafYaz(const TParagraf& paragraf)
    {
        // A page holds 790 - 64 = 726 points. A taller paragraph goes line by line, and each line
        // makes room for itself.
        if (paragraf.Yukseklik() <= GovdeAlti - GovdeUstu) {
            BolmedenYaz(paragraf);
        } else {
            for (const QString& satir : paragraf.Satirlar)
                BolmedenYaz({paragraf.Yazi, {satir}});
        }
        FY += ParagrafAraligi;
    }

    void BolmedenYaz(const TParagraf& paragraf)
    {
        YerAc(paragraf.Yukseklik());
        paragraf.Ciz(FTuval, {Sol, FY});
        FY += paragraf.Yukseklik();
    }

    void YerAc(double yukseklik)
    {
        if (FY + yukseklik > GovdeAlti)
            YeniSayfa();
    }

    void YeniSayfa()
    {
        // The footer carries the number of the page being left, so it is drawn before newPage()
        // and before the count goes up.
        SayfaBitir();
        Denetle(FPdf.newPage());
        ++FSayfaNo;
        UstBilgiYaz();
    }

    void SayfaBitir()
    {
        FTuval.setPen(QPen(QColor(SayfaRengi), 0.5));
        FTuval.drawLine(AltCizgi);
        KucukYazi.Ciz(FTuval, AltBilgiYeri, "Zorvalen · " + FBaslik);
        KucukYazi.Ciz(FTuval, SayfaNoYeri, Format("Sayfa %d", FSayfaNo));
    }

    const QString FBaslik;
    // The order of these three matters: the painter draws on the writer, which writes to the
    // buffer, and destruction in reverse order ends the painter first, even after an exception.
    QBuffer FCikti;
    QPdfWriter FPdf{&FCikti};
    QPainter FTuval;
    int FSayfaNo = 1;
    double FY = GovdeUstu;
};

/// With a result, the first page carries its drawing.
void PdfBelgesiYaz(const QString& dosya, const QString& baslik, const TBelge& belge, const TKasaSonucu* sonuc)
{
    TPdfYazici yazici(baslik);
    if (sonuc)
        yazici.CizimliUstBilgiYaz(*sonuc);
    else
        yazici.UstBilgiYaz();
    yazici.GovdeyiYaz(belge);
    WriteFileSafely(dosya, yazici.Bitir());
}

} // namespace

void RecetePdfKaydet(const QString& dosya, const TKasaSonucu& sonuc, const std::vector<TStokBoyu>& plan)
{
    PdfBelgesiYaz(dosya, "Üretim reçetesi", ReceteOlustur(sonuc, plan), &sonuc);
}

void SatirlariPdfKaydet(const QString& dosya, const QString& baslik, const TBelge& belge)
{
    PdfBelgesiYaz(dosya, baslik, belge, nullptr);
}
