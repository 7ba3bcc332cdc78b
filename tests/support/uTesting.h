#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <functional>

void PrintTo(const QString& text, std::ostream* out);

/// The message that the action raises; empty when it raises nothing.
QString ErrorOf(const std::function<void()>& action);

/// A text written with Turkish numbers ("1.234,5"), in the number format that the tests are running under.
QString Regional(QString turkish);

/// Runs the event loop until the condition holds. Raises after a time that no machine needs.
void WaitUntil(const std::function<bool()>& condition);

QByteArray ContentOf(const QString& path);

/// The text of a PDF file as Poppler reads it, in the order written; a form feed ends each page.
QString PdfText(const QString& path, const char* mode = "-raw");

/// A folder that is removed with all it holds.
class TTempFolder {
public:
    QString Path(const QString& name = {}) const { return FFolder.filePath(name); }
    /// Writes a file, with the folders that lead to it, and returns its path.
    QString Write(const QString& name, const QByteArray& content) const;
    /// What the folder holds, hidden files too, in order.
    QStringList Names() const;

private:
    QTemporaryDir FFolder;
};

/// A full disk: while it lives, no file of this process can grow beyond the given size.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(std::size_t bytes);
    ~TFileSizeLimit();

private:
    std::size_t FPrevious;
};
