// Kills the data module at random moments of a quote save, an import and a restore of a backup in WAL mode, and
// checks that the file always opens, whole, in the state before or after, and was never left in WAL mode. Exits with
// 1 when it does not.
//
//     kill_job [ROUNDS]

#include "common/uFormat.h"
#include "planner/core/uMalzemeExcel.h"
#include "tests/support/planner/uVeritabaniOrnekleri.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <iostream>
#include <thread>

namespace {

using TEylem = std::function<void(TdmVeritabani&)>;
using TSure = std::chrono::duration<double>;

/// One action, by a child process, on a copy of the starting file.
class TDeneme {
public:
    TDeneme(const QString& baslangic, const TEylem& eylem)
    {
        if (!QFile::copy(baslangic, FDosya))
            throw EError("Cannot copy the database.");
        FCocuk = fork();
        if (FCocuk < 0)
            throw EError("Cannot start a process.");
        if (FCocuk == 0)
            CocukOlarakCalis(eylem);
        waitpid(FCocuk, nullptr, WUNTRACED);
        kill(FCocuk, SIGCONT);
    }

    /// Returns how long the action took.
    TSure Bitir()
    {
        QElapsedTimer sure;
        sure.start();
        int durum = 0;
        if (waitpid(FCocuk, &durum, 0) < 0 || durum != 0)
            throw EError("The action fails even when it is left alone.");
        return std::chrono::nanoseconds(sure.nsecsElapsed());
    }

    void Oldur(TSure gecikme)
    {
        std::this_thread::sleep_for(gecikme);
        kill(FCocuk, SIGKILL);
        waitpid(FCocuk, nullptr, 0);
    }

    /// The journal exists from the first change until the commit.
    bool YarimKaldi() const { return QFile::exists(FDosya + "-journal"); }

    /// The header's read and write versions are 2 in WAL mode.
    bool WalKipinde() const
    {
        QFile dosya(FDosya);
        return dosya.open(QIODevice::ReadOnly) && dosya.read(20).mid(18, 2) == QByteArray("\x02\x02", 2);
    }

    /// What the program finds at its next start; nothing when the file is damaged.
    QStringList Icerik() const
    try {
        TdmVeritabani().Ac(FDosya);
        const bool saglam = Sql(FDosya, "PRAGMA integrity_check; PRAGMA foreign_key_check") == QStringList{"ok"};
        return saglam ? Dokum(FDosya) : QStringList();
    } catch (const std::exception&) {
        return {};
    }

private:
    [[noreturn]] void CocukOlarakCalis(const TEylem& eylem) const
    try {
        TdmVeritabani veritabani;
        veritabani.Ac(FDosya);
        raise(SIGSTOP); // The parent's clock starts here.
        eylem(veritabani);
        _exit(0);
    } catch (const std::exception& hata) {
        std::cerr << hata.what() << '\n';
        _exit(1);
    }

    const QTemporaryDir FKlasor;
    const QString FDosya = FKlasor.filePath("zorvalen.db");
    pid_t FCocuk = 0;
};

/// True when every round ended in one of the two states.
bool Sina(const char* ad, const QString& baslangic, int turAdedi, const TEylem& eylem)
{
    TDeneme kesintisiz(baslangic, eylem);
    TSure pencere = kesintisiz.Bitir();
    const QStringList once = Dokum(baslangic), sonra = kesintisiz.Icerik();
    if (sonra.isEmpty() || sonra == once)
        throw EError("The action leaves no new state to look for.");

    int onceki = 0, yarim = 0, sonraki = 0, wal = 0;
    for (int tur = 0; tur < turAdedi; ++tur) {
        TDeneme deneme(baslangic, eylem);
        deneme.Oldur(pencere * QRandomGenerator::global()->generateDouble());
        yarim += deneme.YarimKaldi();
        wal += deneme.WalKipinde();
        const QStringList icerik = deneme.Icerik();
        onceki += icerik == once;
        sonraki += icerik == sonra;
        // Keeps the commit inside the window, however the machine's load changes.
        pencere *= icerik == sonra ? 0.9 : 1.04;
    }
    const int bozuk = turAdedi - onceki - sonraki;
    std::cout << Format("%s: %d before (%d killed while writing), %d after, %d damaged, %d left in WAL mode\n", ad,
                        onceki, yarim, sonraki, bozuk, wal)
                     .toStdString()
              << std::flush;
    return bozuk == 0 && wal == 0;
}

} // namespace

int main(int argc, char** argv)
try {
    const int turAdedi = argc > 1 ? QString(argv[1]).toInt() : 100;
    if (turAdedi <= 0)
        throw EError("Usage: kill_job [ROUNDS]");

    const QTemporaryDir klasor;
    const QString baslangic = klasor.filePath("baslangic.db"), yedek = klasor.filePath("yedek.db"),
                  kitap = klasor.filePath("led.xlsx");
    TMusteri musteri{.Ad = "Işık Reklam"};
    {
        // No connection may be open across a fork.
        TdmVeritabani veritabani;
        veritabani.Ac(baslangic);
        musteri.Kimlik = veritabani.MusteriKaydet(musteri);
        LedKitabiYaz(kitap, 0, 2000, "19.99");
        MalzemeleriExceldenYukle(veritabani, mtLed, kitap);
        veritabani.YedekAl(yedek);
        Sql(yedek, "PRAGMA journal_mode = WAL");
        for (int i = 0; i < 20; ++i)
            veritabani.TeklifKaydet(OrnekTeklif(musteri, 100));
        LedKitabiYaz(kitap, 1000, 2000, "24.5");
    }

    const std::pair<const char*, TEylem> eylemler[]{
        {"quote save", [&](TdmVeritabani& veritabani) { veritabani.TeklifKaydet(OrnekTeklif(musteri, 100)); }},
        {"import", [&](TdmVeritabani& veritabani) { MalzemeleriExceldenYukle(veritabani, mtLed, kitap); }},
        {"restore", [&](TdmVeritabani& veritabani) { veritabani.YedegiGeriYukle(yedek); }}};
    bool saglam = true;
    for (const auto& [ad, eylem] : eylemler)
        saglam &= Sina(ad, baslangic, turAdedi, eylem);
    return saglam ? 0 : 1;
} catch (const std::exception& hata) {
    std::cerr << hata.what() << '\n';
    return 1;
}
