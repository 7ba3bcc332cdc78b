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
    // Windows means nothing here.
    QString kok = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (QDir::isRelativePath(kok))
        kok = QDir::home().filePath(".local/share");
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
    const QString gecici = AyniKlasorde(dosya, QUuid::createUuid().toString().toUpper() + ".db");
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

    TSqliteBaglantisi yedek(TamYol(dosya), TAcilisKipi::SaltOkunur);
    yedek.Calistir("BEGIN"); // What is checked is what is copied.
    if (!GecerliYedek(yedek))
        throw EInvalidOperation("Bu dosya geçerli ve uyumlu bir Zorvalen yedeği değil.");

    const QString zaman = QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss-zzz");
    const QString guvenlikKopyasi = AyniKlasorde(Baglanti().Dosya(), "geri-yukleme-oncesi-" + zaman + ".db");
    YedekAl(guvenlikKopyasi);
    yedek.Kopyala(Baglanti());
    return QDir::toNativeSeparators(guvenlikKopyasi);
}
