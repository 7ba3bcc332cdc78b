#pragma once

#include <QIODevice>

#include <vector>

struct TExifLine {
    QString Name;
    QString Value; ///< Never empty.
};

struct TExifInfo {
    std::vector<TExifLine> Lines;
    bool HasMetadata = false; ///< More was found than the format, the size and the page count.
};

/// What a JPEG or TIFF file says about the shot. A missing or unusable field only leaves its line out; a file of
/// another format, or one too damaged to tell its size, raises.
TExifInfo ReadExifInfo(const QString& fileName);
TExifInfo ReadExifInfoCore(QIODevice& file);
