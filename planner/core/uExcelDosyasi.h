#pragma once

#include <QStringList>

#include <vector>

// Workbooks (.xlsx), reduced to what one table needs.

struct TExcelSatiri {
    int No = 0;           ///< In the worksheet, from 1. The writer ignores it.
    QStringList Hucreler; ///< From column A on.
};

/// A header and 10,000 records.
inline constexpr std::size_t EnCokExcelSatiri = 10'001;

/// Writes one worksheet whose first row is the header. Below it, a flagged column holds numbers written with a point.
void ExcelYaz(const QString& dosya, const QString& sayfaAdi, const std::vector<TExcelSatiri>& satirlar,
              const std::vector<bool>& sayisalSutunlar);

/// The rows of the first worksheet that hold a value, each cell as the file stores it rather than as it is displayed.
std::vector<TExcelSatiri> ExcelOku(const QString& dosya);
