#pragma once

#include "planner/core/dmVeritabani.h"

#include <QWidget>

/// The editors of one catalog record, one for each entry of its field table and named after its column.
class TAlanPaneli : public QWidget {
public:
    /// Shows a stored record, or the defaults of a new one when `kimlik` is 0.
    TAlanPaneli(TdmVeritabani& veritabani, TMalzemeTuru tur, std::int64_t kimlik);

    /// Raises EArgumentError for the first entry that cannot be stored.
    TMalzemeDegerleri DegerleriOku() const;

private:
    QWidget* EditorOlustur(std::size_t sira, const QString& metin, TdmVeritabani& veritabani);
    TDeger DegerOku(std::size_t sira) const;

    std::vector<TMalzemeAlani> FAlanlar;
    std::vector<QWidget*> FKontroller;
    std::vector<std::vector<TDeger>> FSecimDegerleri; ///< For each field, what the items of its choice box stand for.
};
