/*
 * Lays a recipe out as a column of paragraphs, scrolls it and paints the part in view.
 * ReceteyiYerlestir builds the paragraphs for the current width and records where each one ends;
 * the scroll range and the first paragraph to paint both come from those ends. The recipe, its
 * paragraphs and their ends share one index, so they are rebuilt together.
 */
#include "planner/windows/uReceteGorunumu.h"

#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {

constexpr double YaziBoyutu = 12.5;
constexpr double KenarBoslugu = 12;
constexpr double BaslikUstuBosluk = 12;
constexpr double ParagrafAraligi = 5;

} // namespace

TReceteGorunumu::TReceteGorunumu(const char* ad)
{
    setObjectName(ad);
    viewport()->setObjectName("ReceteCizimi");
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn); // Else its coming and going would change the width.
    verticalScrollBar()->setSingleStep(22);
}

void TReceteGorunumu::ReceteyiGoster(TBelge recete)
{
    FRecete = std::move(recete);
    ReceteyiYerlestir();
    verticalScrollBar()->setValue(0);
}

void TReceteGorunumu::resizeEvent(QResizeEvent*)
{
    // Line breaks depend on the width alone, so a change of height needs only a new scroll range.
    if (viewport()->width() != FReceteGenisligi)
        ReceteyiYerlestir();
    else
        KaydirmayiGuncelle();
}

void TReceteGorunumu::paintEvent(QPaintEvent*)
{
    QPainter tuval(viewport());
    tuval.fillRect(viewport()->rect(), Qt::white);
    const int kayma = verticalScrollBar()->value();
    // The ends only grow, so a binary search finds the first paragraph reaching into view. With
    // ends 30, 60 and 95 and an offset of 50 it starts at the second, whose top may lie above the
    // viewport.
    for (auto no = std::ranges::lower_bound(FParagrafAltlari, kayma) - FParagrafAltlari.begin();
         no < std::ssize(FParagrafAltlari); ++no) {
        const TParagraf& paragraf = FReceteParagraflari[no];
        const double ust = FParagrafAltlari[no] - paragraf.Yukseklik() - kayma;
        if (ust > viewport()->height())
            break;
        paragraf.Ciz(tuval, {KenarBoslugu, ust});
    }
}

void TReceteGorunumu::ReceteyiYerlestir()
{
    FReceteGenisligi = viewport()->width();
    FReceteParagraflari = ParagraflariOlustur(FRecete, FReceteGenisligi - 2 * KenarBoslugu, YaziBoyutu);
    FParagrafAltlari.clear();
    double y = KenarBoslugu;
    for (std::size_t no = 0; no < FRecete.size(); ++no) {
        if (FRecete[no].Baslik && no > 0)
            y += BaslikUstuBosluk;
        y += FReceteParagraflari[no].Yukseklik();
        FParagrafAltlari.push_back(y);
        y += ParagrafAraligi;
    }
    KaydirmayiGuncelle();
    viewport()->update();
}

void TReceteGorunumu::KaydirmayiGuncelle()
{
    const double yukseklik = FParagrafAltlari.empty() ? 0 : FParagrafAltlari.back() + ParagrafAraligi + KenarBoslugu;
    // Rounded up so that the last fraction of a pixel can be reached: 1000.4 in a viewport of 400
    // scrolls to 601.
    verticalScrollBar()->setRange(0, std::max(0, qCeil(yukseklik) - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
}
