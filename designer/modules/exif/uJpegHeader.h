#pragma once

#include <QIODevice>

#include <optional>

struct TJpegHeader {
    int Width = 0;   ///< 0 without a frame header.
    int Height = 0;  ///< 0 without a frame header.
    QByteArray Exif; ///< The TIFF structure of the first EXIF segment; empty when there is none.
};

bool HasJpegSignature(QIODevice& file);

/// Walks the segments up to the image data; nothing when the file ends before that or a segment is malformed.
std::optional<TJpegHeader> ReadJpegHeader(QIODevice& file);
