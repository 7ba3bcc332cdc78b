// Calculates sign boxes from a catalog and prints their recipes: box_job DB [--pdf FILE]
//
// Each line of standard input is one box, as thirteen integers: profile id, fabric id, back-sheet id (0 for none),
// LED id, width, height, count, outdoor, two planes, direction (0 automatic, 1 horizontal, 2 vertical), edge margin,
// row pitch, volts. Its recipe, or "! " and the refusal, is followed by an empty line. --pdf writes the last box's PDF.

#include "common/uErrors.h"
#include "common/uNumbers.h"
#include "planner/core/dmVeritabani.h"
#include "planner/core/uPdfBelgesi.h"
#include "planner/core/uRecete.h"

#include <QGuiApplication>

#include <algorithm>
#include <iostream>
#include <utility>

namespace {

enum TSutun {
    Profil,
    Kumas,
    Levha,
    Led,
    En,
    Boy,
    Adet,
    DisMekan,
    CiftDuzlem,
    Yon,
    Bosluk,
    Aralik,
    Gerilim,
    SutunAdedi
};

struct TIs {
    TKasaSonucu Sonuc;
    std::vector<TStokBoyu> Plan;
};

std::vector<int> SutunlariOku(const QString& satir)
{
    const EArgumentError bozukSatir("Her satırda geçerli on üç tam sayı olmalıdır.");
    std::vector<int> sutunlar;
    for (const QString& sozcuk : satir.split(u' ')) {
        const auto no = ParseInteger(sozcuk);
        if (!no || !std::in_range<int>(*no))
            throw bozukSatir;
        sutunlar.push_back(static_cast<int>(*no));
    }
    if (sutunlar.size() != SutunAdedi || sutunlar[Yon] < lyOtomatik || sutunlar[Yon] > lyDikey)
        throw bozukSatir;
    return sutunlar;
}

/// An unknown id gives the empty record, which the calculation refuses.
template <class TKayit>
TKayit KimlikleBul(const std::vector<TKayit>& kayitlar, int kimlik)
{
    const auto bulunan = std::ranges::find(kayitlar, kimlik, &TKayit::Kimlik);
    return bulunan == kayitlar.end() ? TKayit{} : *bulunan;
}

TIs Hesapla(TdmVeritabani& veritabani, const std::vector<int>& sutunlar)
{
    const TKasaGirdisi girdi{.LedKimligi = sutunlar[Led],
                             .EnMm = sutunlar[En],
                             .BoyMm = sutunlar[Boy],
                             .Adet = sutunlar[Adet],
                             .Renk = "Eloksal gri",
                             .DisMekan = sutunlar[DisMekan] != 0,
                             .CiftLedDuzlemi = sutunlar[CiftDuzlem] != 0,
                             .LedYon = static_cast<TLedYon>(sutunlar[Yon]),
                             .LedBoslukMm = sutunlar[Bosluk],
                             .LedAralikMm = sutunlar[Aralik],
                             .GerilimVolt = sutunlar[Gerilim],
                             .Profil = KimlikleBul(veritabani.ProfilleriOku(), sutunlar[Profil]),
                             .Kumas = KimlikleBul(veritabani.KumaslariOku(), sutunlar[Kumas]),
                             .Levha = KimlikleBul(veritabani.LevhalariOku(), sutunlar[Levha])};
    const TKasaSonucu sonuc = KasaHesapla(girdi, veritabani.LedleriOku(), veritabani.TrafolariOku());
    return {sonuc, ProfilKesimPlaniOlustur({sonuc}, veritabani.TesterePayiniOku())};
}

/// Returns the last box, unless that was refused.
std::optional<TIs> ReceteleriYaz(TdmVeritabani& veritabani)
{
    std::optional<TIs> is;
    for (std::string metin; std::getline(std::cin, metin);) {
        const QString satir = QString::fromStdString(metin).simplified();
        if (satir.isEmpty())
            continue;
        is.reset();
        try {
            is = Hesapla(veritabani, SutunlariOku(satir));
            for (const TReceteSatiri& receteSatiri : ReceteOlustur(is->Sonuc, is->Plan))
                std::cout << receteSatiri.Metin.toStdString() << '\n';
        } catch (const std::exception& hata) {
            std::cout << "! " << ErrorMessage(hata).toStdString() << '\n';
        }
        std::cout << std::endl;
    }
    return is;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication uygulama(argc, argv);
    const QStringList argumanlar = QGuiApplication::arguments();
    const bool pdfYaz = argumanlar.size() == 4 && argumanlar[2] == "--pdf";
    if (argumanlar.size() != 2 && !pdfYaz) {
        std::cerr << "usage: box_job DB [--pdf FILE]\n";
        return 2;
    }

    try {
        TdmVeritabani veritabani;
        veritabani.Ac(argumanlar[1]);
        const std::optional<TIs> sonuncu = ReceteleriYaz(veritabani);
        if (pdfYaz && !sonuncu)
            throw EInvalidOperation("PDF için hesaplanmış bir kasa yok.");
        if (pdfYaz)
            RecetePdfKaydet(argumanlar[3], sonuncu->Sonuc, sonuncu->Plan);
    } catch (const std::exception& hata) {
        std::cerr << ErrorMessage(hata).toStdString() << '\n';
        return 1;
    }
}
