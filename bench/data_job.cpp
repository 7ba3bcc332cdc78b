// Runs one of Zorvalen's data commands on a database, which it opens or creates as the program does:
//
//     data_job DB backup FILE
//     data_job DB restore FILE
//     data_job DB export KIND FILE
//     data_job DB import KIND FILE
//
// KIND is 1 to 7, the material kinds in the order of the catalog editor's list. Prints the message that the window
// would show, or "ok"; exits with 0 on success, 1 on a refusal or a failure, and 2 on a usage error.

#include "common/uErrors.h"
#include "common/uNumbers.h"
#include "planner/core/uMalzemeExcel.h"

#include <QCoreApplication>

#include <functional>
#include <iostream>

namespace {

constexpr int Kullanim = 2;

[[noreturn]] void KullanimiYaz()
{
    std::cerr << "data_job DB backup FILE | restore FILE | export KIND FILE | import KIND FILE  (KIND 1 to 7)\n";
    std::exit(Kullanim);
}

TMalzemeTuru TurOku(const QString& metin)
{
    const auto no = ParseInteger(metin);
    if (!no || *no < 1 || *no > std::ssize(MalzemeTuruAdlari))
        KullanimiYaz();
    return static_cast<TMalzemeTuru>(*no - 1);
}

/// The window's prefix of a failure, and the command itself.
struct TKomut {
    QString Onek;
    std::function<void(TdmVeritabani&)> Eylem;
};

TKomut KomutOku(const QStringList& argumanlar)
{
    const QString komut = argumanlar.value(2);
    if (komut == "backup" && argumanlar.size() == 4)
        return {"Yedek alınamadı. ", [dosya = argumanlar[3]](TdmVeritabani& veri) { veri.YedekAl(dosya); }};
    if (komut == "restore" && argumanlar.size() == 4)
        return {"Yedek geri yüklenemedi. ",
                [dosya = argumanlar[3]](TdmVeritabani& veri) { veri.YedegiGeriYukle(dosya); }};
    if (komut == "export" && argumanlar.size() == 5)
        return {"Excel dosyası kaydedilemedi. ",
                [tur = TurOku(argumanlar[3]), dosya = argumanlar[4]](TdmVeritabani& veri) {
                    MalzemeleriExceleAktar(veri, tur, dosya);
                }};
    if (komut == "import" && argumanlar.size() == 5)
        return {"Excel aktarımı tamamlanamadı. ",
                [tur = TurOku(argumanlar[3]), dosya = argumanlar[4]](TdmVeritabani& veri) {
                    MalzemeleriExceldenYukle(veri, tur, dosya);
                }};
    KullanimiYaz();
}

bool Dene(const QString& onek, const std::function<void()>& eylem)
{
    try {
        eylem();
        return true;
    } catch (const EYedekYuklendi& hata) {
        std::cout << ("Yedek geri yüklendi. Kataloğu açmak için uygulamayı yeniden başlatın.\r\n" + ErrorMessage(hata) +
                      "\r\n" + hata.GuvenlikKopyasi)
                         .toStdString()
                  << '\n';
        return false;
    } catch (const std::exception& hata) {
        std::cout << (onek + ErrorMessage(hata)).toStdString() << '\n';
        return false;
    }
}

} // namespace

int main(int argc, char** argv)
{
    const QCoreApplication uygulama(argc, argv);
    const QStringList argumanlar = QCoreApplication::arguments();
    const TKomut komut = KomutOku(argumanlar);

    TdmVeritabani veritabani;
    if (!Dene("Veritabanı açılamadı. ", [&] { veritabani.Ac(argumanlar[1]); }) ||
        !Dene(komut.Onek, [&] { komut.Eylem(veritabani); }))
        return 1;
    std::cout << "ok\n";
}
