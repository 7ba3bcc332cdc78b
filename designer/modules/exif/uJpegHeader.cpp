/*
 * Finds the size and the EXIF block of a JPEG by walking its marker segments, without decoding the
 * image. ReadJpegHeader alternates between NextMarker and reading a whole payload, which leaves
 * the device where the next marker is expected. Both public functions seek first, so the caller's
 * position does not matter.
 */
#include "designer/modules/exif/uJpegHeader.h"

#include <QtEndian>

namespace {

enum TMarker {
    mkTemporary = 0x01,
    mkFirstFrame = 0xC0,
    mkHuffmanTables = 0xC4,
    mkExtension = 0xC8,
    mkArithmeticTables = 0xCC,
    mkLastFrame = 0xCF,
    mkFirstRestart = 0xD0,
    mkStartOfImage = 0xD8,
    mkEndOfImage = 0xD9,
    mkStartOfScan = 0xDA,
    mkApplication1 = 0xE1,
};

const QByteArray Signature("\xFF\xD8");
// The explicit length keeps the two zero bytes, at which a plain C string would end.
const QByteArray ExifPrefix("Exif\0\0", 6);

/// Skips padding and stray bytes, as decoders do. The end of the file counts as the end of the image.
int NextMarker(QIODevice& file)
{
    bool prefixed = false;
    // FF FF E1 yields E1, because a repeated FF keeps the prefix alive; FF 00 is no marker and
    // clears it.
    for (char byte = 0; file.getChar(&byte); prefixed = byte == '\xFF') {
        if (prefixed && byte != '\xFF' && byte != '\0')
            return static_cast<quint8>(byte);
    }
    return mkEndOfImage;
}

bool HasPayload(int marker)
{
    // 0x01 and 0xD0 to 0xD8 have no length word; reading one would swallow the bytes of the next
    // marker.
    return marker != mkTemporary && (marker < mkFirstRestart || marker > mkStartOfImage);
}

bool IsFrameHeader(int marker)
{
    return marker >= mkFirstFrame && marker <= mkLastFrame && marker != mkHuffmanTables && marker != mkExtension &&
           marker != mkArithmeticTables;
}

/// 0 beyond the end of the bytes.
int WordAt(const QByteArray& bytes, int position)
{
    return position + 2 <= bytes.size() ? qFromBigEndian<quint16>(bytes.constData() + position) : 0;
}

} // namespace

bool HasJpegSignature(QIODevice& file)
{
    return file.seek(0) && file.read(Signature.size()) == Signature;
}

std::optional<TJpegHeader> ReadJpegHeader(QIODevice& file)
{
    TJpegHeader header;
    file.seek(Signature.size());
    for (int marker = NextMarker(file); marker != mkEndOfImage; marker = NextMarker(file)) {
        if (marker == mkStartOfScan)
            return header;
        if (!HasPayload(marker))
            continue;
        const int size = WordAt(file.read(2), 0) - 2; // The length counts its own two bytes.
        // Catches a length below 2 and also the end of the file, where WordAt gives 0 and size
        // becomes -2.
        if (size < 0)
            break;
        const QByteArray payload = file.read(size);
        if (IsFrameHeader(marker) && header.Width == 0) {
            // Byte 0 is the sample precision, then come height and width: 08 04 38 07 80 means
            // 1080 high and 1920 wide.
            header.Height = WordAt(payload, 1);
            header.Width = WordAt(payload, 3);
        } else if (marker == mkApplication1 && header.Exif.isEmpty() && payload.startsWith(ExifPrefix)) {
            header.Exif = payload.sliced(ExifPrefix.size());
        }
    }
    return std::nullopt;
}
