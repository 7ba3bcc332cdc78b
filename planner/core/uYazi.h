#pragma once

#include "planner/core/uReceteSatiri.h"

#include <QPointF>
#include <QRgb>
#include <QStringList>

class QPainter;

// Text for the screen and for PDF pages alike. Sizes are in the painter's units and may be fractional.

/// Arial in one size, weight and colour.
struct TYazi {
    double Boyut = 0;
    QRgb Renk = 0;
    bool Kalin = false;

    double Genislik(const QString& metin) const;
    /// The baseline starts at the point.
    void Ciz(QPainter& tuval, QPointF nokta, const QString& metin) const;
};

/// A document line broken to a width.
struct TParagraf {
    TYazi Yazi;
    QStringList Satirlar;

    double SatirYuksekligi() const;
    double Yukseklik() const;
    void Ciz(QPainter& tuval, QPointF solUst) const;
};

/// One paragraph for each line; headings are bold and one unit larger.
std::vector<TParagraf> ParagraflariOlustur(const TBelge& belge, double genislik, double boyut);
