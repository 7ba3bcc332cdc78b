// Times a workbook of 10,000 LED bars against a catalog of as many.
//
//     import_job

#include "common/uFormat.h"
#include "planner/core/uMalzemeExcel.h"
#include "tests/support/planner/uVeritabaniOrnekleri.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <iostream>

namespace {

// Times four passes over one temporary database, with Olc running each and printing its
// milliseconds: an import into an emptied table, an export, an import of the same names and an
// import of new ones. The order matters, because each pass works on the rows that the passes
// before it left behind.
constexpr int KayitAdedi = 10'000;

void Olc(const char* ad, const auto& eylem)
{
    QElapsedTimer sure;
    sure.start();
    const QString sonuc = eylem();
    std::cout << Format("%s: %d ms%s\n", ad, sure.elapsed(), sonuc).toStdString();
}

} // namespace

int main()
try {
    const QTemporaryDir klasor;
    const QString dosya = klasor.filePath("zorvalen.db"), kitap = klasor.filePath("led.xlsx");
    TdmVeritabani veritabani;
    veritabani.Ac(dosya);
    Sql(dosya, "DELETE FROM led_barlari");
    const auto yukle = [&] {
        const TYuklemeSonucu sonuc = MalzemeleriExceldenYukle(veritabani, mtLed, kitap);
        return Format(" (%d added, %d updated)", sonuc.Eklenen, sonuc.Guncellenen);
    };

    LedKitabiYaz(kitap, 0, KayitAdedi, "19.99");
    Olc("import into an empty catalog", yukle);
    Olc("export", [&] {
        MalzemeleriExceleAktar(veritabani, mtLed, kitap);
        return QString();
    });
    // The export wrote to this same path, so the workbook is made anew for the names already
    // stored.
    LedKitabiYaz(kitap, 0, KayitAdedi, "24.5");
    Olc("import of stored names", yukle);
    LedKitabiYaz(kitap, KayitAdedi, KayitAdedi, "24.5");
    Olc("import of new names", yukle);
} catch (const std::exception& hata) {
    std::cerr << hata.what() << '\n';
    return 1;
}
