#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <memory>

/// Raises EFileError when the path is no readable file.
std::unique_ptr<QFile> OpenForReading(const QString& path);

/// Writes beside the target and then replaces it. A failure raises EFileError and leaves the folder as it was.
void WriteFileSafely(const QString& path, const QByteArray& content);

/// True when the full paths are equal but for letter case, or lead to one file through a link or otherwise.
bool IsSameFile(const QString& first, const QString& second);
