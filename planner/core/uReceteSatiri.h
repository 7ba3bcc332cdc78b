#pragma once

#include <QString>

#include <vector>

/// One paragraph of a document.
struct TReceteSatiri {
    QString Metin;
    bool Baslik = false;
};

/// A recipe, a quote or a service sheet.
using TBelge = std::vector<TReceteSatiri>;
