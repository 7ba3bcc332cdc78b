/*
 * Paints one calculated box as a scaled drawing. A short-lived painter object fixes a single scale
 * and the box's rectangle on the canvas, and every part is placed from these two. Positions in
 * millimetres are multiplied by the scale, while line widths, label gaps and text limits are
 * mostly in canvas units and keep their size. LED rows may run across or down; the code works in
 * distances along and across the rows and turns them into canvas points in one place. Later parts
 * cover earlier ones, so the drawing order matters.
 */
#include "planner/core/uTeknikCizim.h"

#include "common/uFormat.h"
#include "planner/core/uBirimler.h"
#include "planner/core/uYazi.h"

#include <QPainter>

#include <algorithm>

namespace {

// Must stay above OlcuPayi: the scale is worked out from what is left after that margin, and would
// otherwise be zero or negative.
constexpr double EnKucukAlan = 110;
constexpr double OlcuPayi = 100; ///< Left free around the box, both sides together.

constexpr QRgb KasaDolgusu = 0xFFF0F5FA;
constexpr QRgb KasaRengi = 0xFF25354A;
constexpr QRgb OlcuRengi = 0xFF53657B;
constexpr QRgb AraKayitRengi = 0xFF969FAE;
constexpr QRgb BarDolgusu = 0xFFFEFEF8;
constexpr QRgb TamBarRengi = 0xFF007B84;
constexpr QRgb KesimIsaretiRengi = 0xFFCA8B53;
constexpr QRgb MercekDolgusu = 0xFFFFF0A6;
constexpr QRgb MercekRengi = 0xFF8F7C42;
constexpr QRgb KlemensDolgusu = 0xFFB6BBC0;
constexpr QRgb KlemensRengi = 0xFF454B52;
constexpr QRgb TrafoDolgusu = 0xFFFFF3D6;
constexpr QRgb TrafoRengi = 0xFF8C611B;
constexpr QRgb TrafoYazisiRengi = 0xFF694607;

/// A colour of its own for each cut piece, neither very dark nor very light: golden-ratio steps through 192³ colours.
QRgb ParcaRengi(std::uint64_t sira)
{
    constexpr int ton = 192;
    constexpr int enKoyu = 32;
    // The multiplier shares no factor with 192³, so the colours repeat only after 7,077,888
    // pieces. For the first piece renk is 227,761.
    const auto renk = static_cast<int>((sira + 1) * 0x9E3779B1 % (ton * ton * ton));
    // The number is split into three base-192 digits, each shifted to 32–223. 227,761 has the
    // digits 49, 34 and 6, which gives red 81, green 66 and blue 38.
    return qRgb(enKoyu + renk % ton, enKoyu + renk / ton % ton, enKoyu + renk / (ton * ton));
}

QPen Kalem(QRgb renk, double kalinlik)
{
    // Flat caps end a line exactly at its end points, and mitred joins keep the corners of boxes
    // sharp.
    return QPen(QColor(renk), kalinlik, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}

QRectF OrtaliDikdortgen(QPointF merkez, QSizeF boyut)
{
    return {merkez - QPointF(boyut.width(), boyut.height()) / 2, boyut};
}

QString SantimetreMetni(int milimetre)
{
    return FormatFloat("0.##", Santimetre(milimetre));
}

// Keeps references to the painter and the result, so both must outlive it.
class TTeknikCizim {
public:
    // The smaller of the two ratios makes the box fit both ways. An area of 900 × 600 and a box of
    // 2000 × 1000 mm give 0.4 and 0.5, so 0.4 is used and the box measures 800 × 400. Both sides
    // of the box must be above zero.
    TTeknikCizim(QPainter& tuval, const QRectF& alan, const TKasaSonucu& sonuc)
        : FTuval(tuval), FSonuc(sonuc), FOlcek(std::min((alan.width() - OlcuPayi) / sonuc.Girdi.EnMm,
                                                        (alan.height() - OlcuPayi) / sonuc.Girdi.BoyMm)),
          FKasa(OrtaliDikdortgen(alan.center(), QSizeF(sonuc.Girdi.EnMm, sonuc.Girdi.BoyMm) * FOlcek))
    {
    }

    void Ciz()
    {
        // The filled box comes first, because its fill would hide anything drawn before it.
        KutuCiz(FKasa, KasaDolgusu, Kalem(KasaRengi, 1.5));
        OlcuCizgileriCiz();
        AraKayitlariCiz();
        LedSiralariniCiz();
        TrafolariCiz();
    }

private:
    /// The point at a distance along the LED rows and a distance across them.
    QPointF SiraNoktasi(double boyunca, double enine) const
    {
        // With vertical rows the two distances swap: along the rows is then down the canvas, and
        // across them is to the right.
        return FKasa.topLeft() + (FSonuc.LedYatay ? QPointF(boyunca, enine) : QPointF(enine, boyunca));
    }

    double SiraYazisiAcisi() const { return FSonuc.LedYatay ? 0 : -90; }

    void KutuCiz(const QRectF& kutu, QRgb dolgu, const QPen& kalem)
    {
        // The pen and brush stay set after the call. KlemensleriCiz relies on this to draw its
        // signs with the outline pen.
        FTuval.setPen(kalem);
        FTuval.setBrush(QColor(dolgu));
        FTuval.drawRect(kutu);
    }

    /// The text shrinks to fit the width.
    void OrtaliMetinCiz(const QString& metin, QPointF merkez, double aci, TYazi yazi, double enCokGenislik)
    {
        // Callers subtract a margin from the piece's length, so a very short piece can arrive here
        // with no room left and gets no label.
        if (enCokGenislik <= 0)
            return;
        double genislik = yazi.Genislik(metin);
        if (genislik > enCokGenislik) {
            // Width grows in proportion to size: a text 80 wide at size 12 goes into 40 at size 6.
            yazi.Boyut *= enCokGenislik / genislik;
            genislik = enCokGenislik;
        }
        FTuval.save();
        // Moving before turning makes the text rotate about its own centre and not about the
        // canvas origin.
        FTuval.translate(merkez);
        FTuval.rotate(aci);
        yazi.Ciz(FTuval, {-genislik / 2, 0.35 * yazi.Boyut}, metin);
        FTuval.restore();
    }

    void OlcuCizgileriCiz()
    {
        OlcuCiz({FKasa.topLeft(), FKasa.topRight()}, {0, -1}, 0, FSonuc.Girdi.EnMm);
        OlcuCiz({FKasa.topLeft(), FKasa.bottomLeft()}, {-1, 0}, -90, FSonuc.Girdi.BoyMm);
    }

    /// `disari` is the unit vector that leads away from the side.
    void OlcuCiz(const QLineF& kenar, QPointF disari, double yaziAcisi, int uzunlukMm)
    {
        // The line stands 20 units off the box, and its text is centred 10 further out. These are
        // canvas units, so they hold at any scale.
        const QLineF cizgi = kenar.translated(20 * disari);
        FTuval.setPen(Kalem(OlcuRengi, 1));
        FTuval.drawLine(cizgi);
        for (const QPointF uc : {cizgi.p1(), cizgi.p2()})
            FTuval.drawLine(uc - 5 * disari, uc + 5 * disari);
        OrtaliMetinCiz(SantimetreMetni(uzunlukMm) + " cm", cizgi.center() + 10 * disari, yaziAcisi, {12, KasaRengi},
                       cizgi.length());
    }

    void AraKayitlariCiz()
    {
        // Cross members run parallel to the shorter side, and their positions are measured along
        // the longer one from the top or left. A square box gets vertical members.
        const bool yatay = FSonuc.Girdi.EnMm < FSonuc.Girdi.BoyMm;
        const QLineF kisaKenar(FKasa.topLeft(), yatay ? FKasa.topRight() : FKasa.bottomLeft());
        const QPointF uzunKenarYonu = yatay ? QPointF(0, 1) : QPointF(1, 0);
        FTuval.setPen(Kalem(AraKayitRengi, 2.5));
        for (const int konumMm : FSonuc.AraKayitKonumlariMm)
            FTuval.drawLine(kisaKenar.translated(konumMm * FOlcek * uzunKenarYonu));
    }

    void LedSiralariniCiz()
    {
        const std::vector<double>& siralar = FSonuc.LedSiraKonumlariMm;
        // The distance between the first two rows stands for all of them; with fewer than two rows
        // the spacing from the input is used.
        const double aralik = FOlcek * (siralar.size() >= 2 ? siralar[1] - siralar[0] : FSonuc.Girdi.LedAralikMm);
        // A bar is drawn 15 mm thick to scale but at least 2 units, and never above 30% of the row
        // spacing. At scale 0.4 and rows 160 mm apart, 15 mm gives 6, well under the limit of
        // 19.2.
        const double kalinlik = std::min(0.3 * aralik, std::max(2.0, 15 * FOlcek));
        const double yaziBoyutu = std::clamp(0.25 * aralik, 5.0, 12.0);
        const double yaziUzakligi = 0.75 * yaziBoyutu + kalinlik / 2 + 3;

        // Counts on from row to row, so the same cut piece gets a different colour in each row.
        std::uint64_t kesikSirasi = 0;
        for (const double siraMm : siralar) {
            for (const TBarYerlesimi& parca : FSonuc.SiraBarlari) {
                const QRgb renk = parca.Kesilmis ? ParcaRengi(kesikSirasi++) : TamBarRengi;
                const double baslangic = parca.BaslangicMm * FOlcek;
                const double uzunluk = parca.UzunlukMm * FOlcek;
                LedBarCiz(parca, SiraNoktasi(baslangic, siraMm * FOlcek), kalinlik, renk);
                // The label lies above a horizontal row and to the left of a vertical one. Taking
                // 4 off the length leaves 2 units free at each end.
                OrtaliMetinCiz(SantimetreMetni(parca.UzunlukMm) + " cm LED",
                               SiraNoktasi(baslangic + uzunluk / 2, siraMm * FOlcek - yaziUzakligi), SiraYazisiAcisi(),
                               {yaziBoyutu, renk}, uzunluk - 4);
            }
        }
    }

    /// The bar's details are drawn in a frame in which it runs from the origin along the x axis.
    void LedBarCiz(const TBarYerlesimi& parca, QPointF baslangic, double kalinlik, QRgb renk)
    {
        FTuval.save();
        FTuval.translate(baslangic);
        // Canvas y grows downwards, so a turn of 90 degrees points the x axis down, along a
        // vertical row.
        FTuval.rotate(FSonuc.LedYatay ? 0 : 90);
        const QRectF govde(0, -kalinlik / 2, parca.UzunlukMm * FOlcek, kalinlik);
        KutuCiz(govde, BarDolgusu, Kalem(renk, 1.1));
        // The test for a positive interval also guards the division. Only whole steps count: 480
        // mm at 60 mm gives 8 steps, which KesimIsaretleriniCiz shows as 9 marks, both ends
        // included.
        if (parca.Bar.Kesilebilir && parca.Bar.KesimAraligiMm > 0)
            KesimIsaretleriniCiz(govde, parca.Bar.KesimAraligiMm * FOlcek, parca.UzunlukMm / parca.Bar.KesimAraligiMm);
        if (parca.Bar.MercekAraligiMm > 0)
            MercekleriCiz(govde, parca.Bar.MercekAraligiMm * FOlcek, parca.UzunlukMm / parca.Bar.MercekAraligiMm);
        if (!parca.Kesilmis)
            KlemensleriCiz(govde);
        FTuval.restore();
    }

    void KesimIsaretleriniCiz(const QRectF& govde, double adim, int adimAdedi)
    {
        constexpr double yarimEn = 1.5;
        const auto ciz = [&](double ilkKonum, double sonKonum) {
            // The marks at the two ends are centred on the bar's edges, so they are clipped to the
            // body.
            const double sol = std::max(0.0, ilkKonum - yarimEn);
            const double sag = std::min(govde.width(), sonKonum + yarimEn);
            for (const double ust : {-0.33, 0.1})
                KutuCiz({sol, ust * govde.height(), sag - sol, 0.23 * govde.height()}, KesimIsaretiRengi, Qt::NoPen);
        };

        if (adim <= 2 * yarimEn) { // The marks overlap into one strip.
            ciz(0, adimAdedi * adim);
            return;
        }
        for (int isaret = 0; isaret <= adimAdedi; ++isaret)
            ciz(isaret * adim, isaret * adim);
    }

    void MercekleriCiz(const QRectF& govde, double adim, int adet)
    {
        constexpr double cizgi = 0.6;
        // A quarter of the step keeps neighbouring lenses half a step apart, and 0.36 of the
        // thickness keeps them inside the bar.
        const double yaricap = std::min(0.25 * adim, 0.36 * govde.height());
        if (adim < cizgi / 2) { // The outlines overlap into one line.
            FTuval.setPen(Kalem(MercekRengi, cizgi + 2 * yaricap));
            FTuval.drawLine(QLineF(0, 0, adet * adim, 0));
            return;
        }
        FTuval.setPen(Kalem(MercekRengi, cizgi));
        FTuval.setBrush(QColor(MercekDolgusu));
        // Each lens sits in the middle of its step: with 80 mm steps the centres are at 40, 120,
        // 200 mm and so on.
        for (int mercek = 0; mercek < adet; ++mercek)
            FTuval.drawEllipse(QPointF((mercek + 0.5) * adim, 0), yaricap, yaricap);
    }

    /// Two squares beside the middle, each with a plus and a minus sign.
    void KlemensleriCiz(const QRectF& govde)
    {
        const double kenar = std::min(9 * FOlcek, 0.7 * govde.height());
        for (const int uzaklikMm : {-10, 10}) {
            const QPointF merkez(govde.width() / 2 + uzaklikMm * FOlcek, 0);
            KutuCiz(OrtaliDikdortgen(merkez, {kenar, kenar}), KlemensDolgusu, Kalem(KlemensRengi, 0.6));
            // The coordinates are fractions of the square's side, measured from its centre. The
            // first two lines form the plus on the left, the third the minus on the right.
            for (const QLineF& isaret :
                 {QLineF(-0.38, 0, -0.02, 0), QLineF(-0.2, -0.18, -0.2, 0.18), QLineF(0.05, 0, 0.38, 0)})
                FTuval.drawLine(merkez + kenar * isaret.p1(), merkez + kenar * isaret.p2());
        }
    }

    /// Schematic: one to each gap between the rows in turn, in as many places along the rows as that takes.
    void TrafolariCiz()
    {
        const std::vector<double>& siralar = FSonuc.LedSiraKonumlariMm;
        // The size is turned so that its width runs along the rows and its height across them,
        // whichever way the rows lie.
        const QSizeF kasa = FSonuc.LedYatay ? FKasa.size() : FKasa.size().transposed();
        const auto araAdedi = std::max<std::int64_t>(1, std::ssize(siralar) - 1);
        const auto yerAdedi = std::max<std::int64_t>(1, YukariBol(std::ssize(FSonuc.TrafoGruplari), araAdedi));
        const double yerBoyu = kasa.width() / static_cast<double>(yerAdedi);

        for (std::int64_t no = 0; no < std::ssize(FSonuc.TrafoGruplari); ++no) {
            // With 5 rows there are 4 gaps, so 6 transformers need 2 places. The last one, number
            // 5, goes to place 1 and gap 1, centred at three quarters of the row length.
            const std::int64_t yer = no / araAdedi;
            const std::int64_t ara = no % araAdedi;
            // With fewer than two rows there is no gap to use, so the whole depth of the box
            // serves as one.
            const double bas = siralar.size() < 2 ? 0 : siralar[ara] * FOlcek;
            const double son = siralar.size() < 2 ? kasa.height() : siralar[ara + 1] * FOlcek;
            TrafoCiz(FSonuc.TrafoGruplari[no].Trafo, SiraNoktasi((yer + 0.5) * yerBoyu, (bas + son) / 2),
                     {std::min(0.55 * yerBoyu, 120.0), 0.52 * (son - bas)});
        }
    }

    /// The size's width lies along the rows.
    void TrafoCiz(const TTrafo& trafo, QPointF merkez, QSizeF boyut)
    {
        KutuCiz(OrtaliDikdortgen(merkez, FSonuc.LedYatay ? boyut : boyut.transposed()), TrafoDolgusu,
                Kalem(TrafoRengi, 1.5));
        OrtaliMetinCiz("Trafo " + Format("%dV-%sA", trafo.GerilimVolt, FormatFloat("0.##", Amper(trafo.AkimMiliamper))),
                       merkez, SiraYazisiAcisi(), {std::min(0.6 * boyut.height(), 12.0), TrafoYazisiRengi},
                       boyut.width() - 6);
    }

    QPainter& FTuval;
    const TKasaSonucu& FSonuc;
    // Must stay declared before FKasa, whose initialiser uses it; members are initialised in the
    // order of declaration.
    const double FOlcek; ///< Canvas units per millimetre.
    const QRectF FKasa;
};

} // namespace

void TeknikCizimiCiz(QPainter& tuval, const QRectF& alan, const TKasaSonucu& sonuc)
{
    if (alan.width() <= EnKucukAlan || alan.height() <= EnKucukAlan)
        return;
    // Saving the painter gives the caller back its own pen, brush and render hints, which the
    // drawing changes and does not reset.
    tuval.save();
    tuval.setRenderHint(QPainter::Antialiasing);
    TTeknikCizim(tuval, alan, sonuc).Ciz();
    tuval.restore();
}
