#pragma once

#include "planner/core/dmVeritabani.h"

// One kind of material as one worksheet: the field table's captions as the header, and a row for each record.

/// Inactive records too.
void MalzemeleriExceleAktar(TdmVeritabani& veritabani, TMalzemeTuru tur, const QString& dosya);

struct TYuklemeSonucu {
    int Eklenen = 0;
    int Guncellenen = 0;
};

/// Updates the records that it finds by name and adds the others; all the rows or none. Where a column is missing, a
/// stored record keeps its value and a new one takes the default.
TYuklemeSonucu MalzemeleriExceldenYukle(TdmVeritabani& veritabani, TMalzemeTuru tur, const QString& dosya);
