#include "planner/core/uYazi.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QTextLayout>

namespace {

/// Qt rounds a font to whole pixels, so all text is set at this size and then scaled.
constexpr int DizgiBoyutu = 100;

constexpr double SatirAraligi = 1.35;
constexpr double TabanOrani = 0.81; ///< Arial's ascent, as a share of its height.
constexpr QRgb GovdeRengi = 0xFF374151;
constexpr QRgb BaslikRengi = 0xFF162E42;

QFont ArialYazitipi(bool kalin)
{
    QFont yazitipi(QStringList{"Arial", "Liberation Sans"});
    yazitipi.setPixelSize(DizgiBoyutu);
    yazitipi.setBold(kalin);
    yazitipi.setHintingPreference(QFont::PreferNoHinting);
    yazitipi.setKerning(false);
    // A ligature would join "fi" and hide the dot that tells it from "fı". Any letter spacing turns ligatures off, and
    // still lets Arabic letters join.
    yazitipi.setLetterSpacing(QFont::AbsoluteSpacing, 1.0 / 64);
    return yazitipi;
}

QStringList SatirlaraBol(QString metin, const TYazi& yazi, double genislik)
{
    metin.replace("\r\n", "\n").replace(u'\r', u'\n').replace(u'\n', QChar::LineSeparator);
    QTextLayout dizgi(metin, ArialYazitipi(yazi.Kalin));
    QTextOption secenek;
    secenek.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    dizgi.setTextOption(secenek);

    QStringList satirlar;
    dizgi.beginLayout();
    for (QTextLine satir = dizgi.createLine(); satir.isValid(); satir = dizgi.createLine()) {
        satir.setLineWidth(genislik * DizgiBoyutu / yazi.Boyut);
        satirlar << metin.mid(satir.textStart(), satir.textLength()).remove(QChar::LineSeparator);
    }
    dizgi.endLayout();
    return satirlar;
}

} // namespace

double TYazi::Genislik(const QString& metin) const
{
    return QFontMetricsF(ArialYazitipi(Kalin)).horizontalAdvance(metin) * Boyut / DizgiBoyutu;
}

void TYazi::Ciz(QPainter& tuval, QPointF nokta, const QString& metin) const
{
    tuval.save();
    tuval.translate(nokta);
    tuval.scale(Boyut / DizgiBoyutu, Boyut / DizgiBoyutu);
    tuval.setFont(ArialYazitipi(Kalin));
    tuval.setPen(QColor(Renk));
    tuval.drawText(QPointF(), metin);
    tuval.restore();
}

double TParagraf::SatirYuksekligi() const
{
    return SatirAraligi * Yazi.Boyut;
}

double TParagraf::Yukseklik() const
{
    return SatirYuksekligi() * static_cast<double>(Satirlar.size());
}

void TParagraf::Ciz(QPainter& tuval, QPointF solUst) const
{
    QPointF taban = solUst + QPointF(0, TabanOrani * SatirYuksekligi());
    for (const QString& satir : Satirlar) {
        Yazi.Ciz(tuval, taban, satir);
        taban.ry() += SatirYuksekligi();
    }
}

std::vector<TParagraf> ParagraflariOlustur(const TBelge& belge, double genislik, double boyut)
{
    QHash<std::pair<QString, bool>, QStringList> bolunenler; // A cutting plan repeats a few lines thousands of times.
    std::vector<TParagraf> paragraflar;
    for (const auto& [metin, baslik] : belge) {
        const TYazi yazi = baslik ? TYazi{boyut + 1, BaslikRengi, true} : TYazi{boyut, GovdeRengi};
        QStringList& satirlar = bolunenler[{metin, baslik}];
        if (satirlar.isEmpty())
            satirlar = SatirlaraBol(metin, yazi, std::max(genislik, 1.0));
        paragraflar.push_back({yazi, satirlar});
    }
    return paragraflar;
}
