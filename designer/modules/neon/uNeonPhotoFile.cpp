#include "designer/modules/neon/uNeonPhotoFile.h"

#include "common/uFiles.h"
#include "designer/modules/neon/uNeonPhoto.h"

#include <QImageReader>
#include <QPainter>

#include <atomic>

namespace {

constexpr int MaxBitmapSide = 2000;
/// A JPEG is reduced while it is decoded, so it may be as large as any camera's; a PNG is decoded whole.
constexpr std::int64_t MaxJpegPixels = 210'000'000;
constexpr int MaxDecodedMegabytes = 256;

[[noreturn]] void RefuseAsUnreadable()
{
    throw EFileError("Görsel okunamadı. Dosya bozuk, eksik veya PNG ya da JPG biçiminde değil.");
}

/// The JPEG decoder paints over missing or corrupt data and reports success. Only a warning in Qt's log tells, so this
/// listens there while it lives.
class TJpegDamageWatch {
public:
    TJpegDamageWatch()
    {
        FDamaged = false;
        FPrevious = qInstallMessageHandler(Listen);
    }
    ~TJpegDamageWatch() { qInstallMessageHandler(FPrevious); }

    bool Damaged() const { return FDamaged; }

private:
    static void Listen(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        // Sound files of some cameras have "extraneous bytes" between their segments.
        if (text.startsWith("Corrupt JPEG data") && !text.contains("extraneous"))
            FDamaged = true;
        else if (const QtMessageHandler previous = FPrevious)
            previous(type, context, text);
    }

    static inline std::atomic<bool> FDamaged;
    static inline std::atomic<QtMessageHandler> FPrevious;
};

/// Follows the markers to the one that ends the image. A thumbnail's end lies inside a segment and does not count.
bool ReachesJpegEnd(const QByteArray& content)
{
    constexpr uchar Marker = 0xFF, FirstRestart = 0xD0, EndOfImage = 0xD9;
    const auto byteAt = [&](qsizetype at) { return at < content.size() ? static_cast<uchar>(content[at]) : 0; };
    for (qsizetype at = 0; (at = content.indexOf(static_cast<char>(Marker), at)) >= 0;) {
        const int code = byteAt(++at);
        if (code == EndOfImage)
            return true;
        if (code > 1 && code != Marker && (code < FirstRestart || code > EndOfImage))
            at += 1 + byteAt(at + 1) * 256 + byteAt(at + 2);
    }
    return false;
}

QImage DecodeReduced(QImageReader& reader, QFile& file)
{
    const QByteArray format = reader.format();
    const QSize size = format == "jpeg" || format == "png" ? reader.size() : QSize();
    if (!size.isValid())
        RefuseAsUnreadable();
    if (size.width() < MinPhotoSide || size.height() < MinPhotoSide)
        throw EGeometryError("Görsel en az 4 × 4 piksel olmalı.");
    const std::int64_t maxPngPixels = std::int64_t{MaxDecodedMegabytes} * 1024 * 1024 * 8 /
                                      std::max<int>(32, QImage::toPixelFormat(reader.imageFormat()).bitsPerPixel());
    if (std::int64_t{size.width()} * size.height() > (format == "jpeg" ? MaxJpegPixels : maxPngPixels))
        throw EFileError("Görsel açılamayacak kadar büyük. Daha küçük bir kopyasını deneyin.");

    QImageReader::setAllocationLimit(MaxDecodedMegabytes);
    if (format == "png") {
        const QImage whole = reader.read();
        return whole.isNull()
                   ? whole
                   : whole.scaled(ReducedSize(size, MaxBitmapSide), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    reader.setScaledSize(ReducedSize(size, MaxBitmapSide));
    const TJpegDamageWatch watch;
    const QImage image = reader.read();
    return !watch.Damaged() && file.seek(0) && ReachesJpegEnd(file.readAll()) ? image : QImage();
}

} // namespace

QImage LoadNeonPhoto(const QString& path)
{
    const auto file = OpenForReading(path);
    QImageReader reader(file.get());
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    const QImage picture = DecodeReduced(reader, *file);
    if (picture.isNull())
        RefuseAsUnreadable();

    QImage bitmap(picture.size(), QImage::Format_RGB32);
    bitmap.fill(Qt::black);
    // Into a rectangle, because Qt takes a file named "logo@2x.png" for a picture to be drawn at half its size.
    QPainter(&bitmap).drawImage(bitmap.rect(), picture);
    return bitmap;
}
