/*
 * Opens, replaces and compares files, reporting failed reads and writes as EFileError with the
 * native path in the message.
 */
#include "common/uFiles.h"

#include "common/uErrors.h"
#include "common/uFormat.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <filesystem>

std::unique_ptr<QFile> OpenForReading(const QString& path)
{
    auto file = std::make_unique<QFile>(path);
    if (!QFileInfo(path).isFile() || !file->open(QIODevice::ReadOnly))
        throw EFileError(Format("Dosya açılamadı: %s", QDir::toNativeSeparators(path)));
    return file;
}

void WriteFileSafely(const QString& path, const QByteArray& content)
{
    // The chain stops at the first failing step, so commit() is never reached after a short write,
    // and the destructor then discards the temporary file.
    QSaveFile file(path);
    // commit() does not notice when its own flush fails, hence the flush before it.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.flush() || !file.commit())
        throw EFileError(Format("Dosya yazılamadı: %s\nKlasörü, yazma iznini ve boş disk alanını kontrol edin; dosya "
                                "başka bir programda açıksa kapatın.",
                                QDir::toNativeSeparators(path)));
}

bool IsSameFile(const QString& first, const QString& second)
{
    const QFileInfo a(first), b(second);
    if (QDir::cleanPath(a.absoluteFilePath()).compare(QDir::cleanPath(b.absoluteFilePath()), Qt::CaseInsensitive) == 0)
        return true;
    // With an error code passed, equivalent() returns false for a missing path instead of
    // throwing.
    std::error_code missing;
    return std::filesystem::equivalent(a.filesystemFilePath(), b.filesystemFilePath(), missing);
}
