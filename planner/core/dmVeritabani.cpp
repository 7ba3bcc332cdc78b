#include "planner/core/dmVeritabani.h"

#include "common/uFiles.h"
#include "common/uFormat.h"
#include "planner/core/uVeritabaniSemasi.h"

#include <QDateTime>
#include <QDir>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QUuid>

namespace {

QString TamYol(const QString& dosya)
{
    return QFileInfo(dosya).absoluteFilePath();
}

QString AyniKlasorde(const QString& dosya, const QString& ad)
{
    return QFileInfo(dosya).absoluteDir().filePath(ad);
}

QString GeciciAd()
{
    return QUuid::createUuid().toString().toUpper() + ".db";
}

void DosyaKopyala(const QString& kaynak, const QString& hedef)
{
    QFile okunan(kaynak), yazilan(hedef);
    if (!okunan.open(QIODevice::ReadOnly))
        throw EFileError(Format("Dosya açılamadı (%s).", okunan.errorString()));
    if (!yazilan.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw EFileError(Format("Dosya yazılamadı (%s).", yazilan.errorString()));
    constexpr qint64 ParcaBayt = 1 << 20; // Bounds the memory, whatever the file's size.
    QByteArray parca(ParcaBayt, Qt::Uninitialized);
    for (qint64 okunanBayt; (okunanBayt = okunan.read(parca.data(), ParcaBayt)) != 0;) {
        if (okunanBayt < 0)
            throw EFileError(Format("Dosya okunamadı (%s).", okunan.errorString()));
        if (yazilan.write(parca.constData(), okunanBayt) != okunanBayt)
            throw EFileError(Format("Disk dolu veya diske erişilemiyor (%s).", yazilan.errorString()));
    }
}

/// A private copy of a database file and of the journal that SQLite may have left beside it, in the folder of the
/// live file. It is read as the file itself would be, though that lies on a read-only medium, and nothing is
/// written beside the file; every file of the copy goes with it.
class TOzelKopya {
public:
    TOzelKopya(const QString& kaynak, const QString& klasordekiDosya)
        : FDosya(AyniKlasorde(klasordekiDosya, GeciciAd()))
    {
        try {
            DosyaKopyala(kaynak, FDosya);
            for (const char* gunluk : {"-wal", "-journal"}) {
                if (QFileInfo::exists(kaynak + gunluk))
                    DosyaKopyala(kaynak + gunluk, FDosya + gunluk);
            }
        } catch (...) {
            Sil();
            throw;
        }
    }
    ~TOzelKopya() { Sil(); }
    TOzelKopya(const TOzelKopya&) = delete;
    TOzelKopya& operator=(const TOzelKopya&) = delete;

    const QString& Dosya() const { return FDosya; }

private:
    void Sil() const
    {
        for (const char* ek : {"", "-wal", "-shm", "-journal"})
            QFile::remove(FDosya + ek);
    }

    const QString FDosya;
};

} // namespace

QString TdmVeritabani::YerelDizin()
{
#ifdef Q_OS_WIN
    // Qt offers the roaming folder only with the organisation's name appended.
    QString kok = qEnvironmentVariable("APPDATA");
    if (kok.isEmpty())
        kok = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
#else
    // $XDG_DATA_HOME, else ~/.local/share; the XDG rules ignore a relative one. An APPDATA that came along from
    // Windows means nothing here. Without a home folder the data would land at the root or in the working folder.
    QString kok = qEnvironmentVariable("XDG_DATA_HOME");
    if (QDir::isRelativePath(kok)) {
        const QString ev = qEnvironmentVariable("HOME");
        if (QDir::isRelativePath(ev))
            throw EInvalidOperation("Kullanıcının ana klasörü bulunamadı. HOME ortam değişkenine ana klasörün tam "
                                    "yolunu verin.");
        kok = QDir(ev).filePath(".local/share");
    }
#endif
    return QDir(kok).filePath("Zorvalen");
}

void TdmVeritabani::Ac(const QString& dosyaYolu)
{
    FBaglanti.reset();
    const QString klasor = QFileInfo(dosyaYolu).absolutePath();
    if (!QDir().mkpath(klasor))
        throw EFileError(Format("Klasör oluşturulamadı: %s", QDir::toNativeSeparators(klasor)));

    TSqliteBaglantisi baglanti(TamYol(dosyaYolu), TAcilisKipi::Olustur);
    baglanti.Calistir("PRAGMA foreign_keys = ON");
    SemayiGuncelle(baglanti);
    FBaglanti = std::move(baglanti);
}

TSqliteBaglantisi& TdmVeritabani::Baglanti()
{
    if (!FBaglanti)
        throw EInvalidOperation("Veritabanı açık değil.");
    return *FBaglanti;
}

void TdmVeritabani::YedekAl(const QString& dosya)
{
    if (QFileInfo::exists(dosya))
        throw EInvalidOperation("Bu adda bir dosya var. Farklı bir dosya adı seçin.");

    // Only a finished copy ever has the chosen name.
    const QString gecici = AyniKlasorde(dosya, GeciciAd());
    const auto temizlik = qScopeGuard([&] { QFile::remove(gecici); });
    {
        TSqliteBaglantisi kopya(gecici, TAcilisKipi::Olustur);
        Baglanti().Kopyala(kopya);
    }
    if (!QFile::rename(gecici, dosya))
        throw EFileError(Format("Dosya yazılamadı: %s", QDir::toNativeSeparators(dosya)));
}

QString TdmVeritabani::YedegiGeriYukle(const QString& dosya)
{
    if (IsSameFile(dosya, Baglanti().Dosya()))
        throw EArgumentError("Geri yüklemek için ayrı bir yedek dosyası seçin.");

    // Read through a private copy: writable, it has its CHECK constraints loaded and leaves the copy into the live
    // file in our own journal; and a file on a read-only medium reads as well as any.
    const TOzelKopya okunan(TamYol(dosya), Baglanti().Dosya());
    TSqliteBaglantisi yedek(okunan.Dosya(), TAcilisKipi::Olustur);
    yedek.Calistir("BEGIN"); // What is checked is what is copied.
    if (!GecerliYedek(yedek))
        throw EInvalidOperation("Bu dosya geçerli ve uyumlu bir Zorvalen yedeği değil.");

    const QString zaman = QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss-zzz");
    const QString guvenlikKopyasi = AyniKlasorde(Baglanti().Dosya(), "geri-yukleme-oncesi-" + zaman + ".db");
    YedekAl(guvenlikKopyasi);
    bool indi = false;
    try {
        yedek.Kopyala(Baglanti(), &indi);
    } catch (const std::exception& hata) {
        if (!indi)
            throw;
        throw EYedekYuklendi(ErrorMessage(hata), QDir::toNativeSeparators(guvenlikKopyasi));
    }
    return QDir::toNativeSeparators(guvenlikKopyasi);
}
