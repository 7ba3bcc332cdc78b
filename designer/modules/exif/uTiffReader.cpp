/*
 * Looks up TIFF fields in a seekable device. DirectoryAt records only the type, count and value
 * position of each entry; the Read methods fetch the value later, and Locate decides whether it
 * lies in the entry itself or elsewhere. All data passes through Bytes, which checks the range and
 * seeks anew each time, so no call relies on the position left by another. Unsigned adds the byte
 * order given by FSignature. Failures travel up as empty results.
 */
#include "designer/modules/exif/uTiffReader.h"

#include "common/uFormat.h"

#include <QStringDecoder>

#include <algorithm>
#include <set>

namespace {

enum TFieldType { ftByte = 1, ftAscii = 2, ftShort = 3, ftLong = 4, ftRational = 5, ftDirectory = 13 };

// The lengths are given because the signatures contain zero bytes.
const QByteArray LittleEndianSignature("II*\0", 4);
const QByteArray BigEndianSignature("MM\0*", 4);
constexpr qint64 FirstOffsetPosition = 4;
constexpr qint64 HeaderSize = 8;
constexpr qint64 EntrySize = 12;
constexpr std::size_t MaxPages = 65'535;
constexpr qint64 MaxTextBytes = 65'535;

/// The standard asks for ASCII, but programs write UTF-8 or their system's code page.
QString DecodedText(const QByteArray& bytes)
{
    // Stateless makes a sequence cut off at the end count as an error too. The conversion runs
    // when its result is assigned to a QString, so hasError() means something only after that
    // line.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    return utf8.hasError() ? QString::fromLocal8Bit(bytes) : text;
}

} // namespace

// Bytes already uses FData here, so FData must stay declared before FSignature.
TTiffReader::TTiffReader(QIODevice& data) : FData(data), FSignature(Bytes(0, 4)) {}

bool TTiffReader::HasSignature() const
{
    return FSignature == LittleEndianSignature || FSignature == BigEndianSignature;
}

int TTiffReader::PageCount() const
{
    std::set<qint64> pages;
    qint64 offset = Unsigned(FirstOffsetPosition, 4).value_or(0);
    while (offset >= HeaderSize && pages.size() < MaxPages) {
        const auto entries = Unsigned(offset, 2);
        // The offset of the next directory follows the entries: with 10 entries at offset 8 it is
        // at 8 + 2 + 120 = 130.
        const auto next = entries ? Unsigned(offset + 2 + *entries * EntrySize, 4) : std::nullopt;
        // The insertion doubles as the loop check: a chain 8, 200, 8 stops at the second 8 and
        // counts two pages.
        if (!next || !pages.insert(offset).second)
            break;
        offset = *next;
    }
    return static_cast<int>(pages.size());
}

TTiffDirectory TTiffReader::FirstDirectory() const
{
    return HasSignature() ? DirectoryAt(Unsigned(FirstOffsetPosition, 4)) : TTiffDirectory();
}

TTiffDirectory TTiffReader::SubDirectory(const TTiffDirectory& parent, int tag) const
{
    return DirectoryAt(ReadTagNumber(parent, tag));
}

std::optional<std::uint32_t> TTiffReader::ReadTagNumber(const TTiffDirectory& directory, int tag) const
{
    const auto found = directory.find(tag);
    if (found == directory.end() || found->second.Count != 1)
        return std::nullopt;
    const TTiffField& field = found->second;
    switch (field.Type) {
    case ftByte:
        return Unsigned(field.ValuePosition, 1);
    // A value shorter than four bytes sits at the start of the value field in either byte order,
    // so no shift is needed.
    case ftShort:
        return Unsigned(field.ValuePosition, 2);
    case ftLong:
    case ftDirectory:
        return Unsigned(field.ValuePosition, 4);
    default:
        return std::nullopt;
    }
}

QString TTiffReader::ReadTagText(const TTiffDirectory& directory, int tag) const
{
    if (const auto number = ReadTagNumber(directory, tag))
        return Format("%d", *number);
    const auto found = directory.find(tag);
    if (found == directory.end() || found->second.Type != ftAscii)
        return {};
    const auto start = Locate(found->second, 1);
    if (!start)
        return {};
    const QByteArray bytes = Bytes(*start, std::min<qint64>(found->second.Count, MaxTextBytes));
    // The text ends at its first zero byte, so padding such as "ABC\0\0" is cut off.
    return DecodedText(bytes.first(qstrlen(bytes.constData()))).trimmed();
}

std::vector<TRational> TTiffReader::ReadRationals(const TTiffDirectory& directory, int tag, std::uint32_t count) const
{
    constexpr int rationalSize = 8;
    const auto found = directory.find(tag);
    if (found == directory.end() || found->second.Type != ftRational || found->second.Count != count)
        return {};
    const auto start = Locate(found->second, rationalSize);
    if (!start)
        return {};

    std::vector<TRational> fractions;
    for (qint64 position = *start; fractions.size() < count; position += rationalSize) {
        const auto numerator = Unsigned(position, 4), denominator = Unsigned(position + 4, 4);
        // One bad fraction discards them all, since callers index the result by the count they
        // asked for. A numerator of 0 is valid.
        if (!numerator || denominator.value_or(0) == 0)
            return {};
        fractions.push_back({*numerator, *denominator});
    }
    return fractions;
}

/// All of the bytes, or none.
QByteArray TTiffReader::Bytes(qint64 position, qint64 size) const
{
    if (position + size > FData.size() || !FData.seek(position))
        return {};
    const QByteArray bytes = FData.read(size);
    return bytes.size() == size ? bytes : QByteArray();
}

std::optional<std::uint32_t> TTiffReader::Unsigned(qint64 position, int size) const
{
    QByteArray bytes = Bytes(position, size);
    if (bytes.isEmpty())
        return std::nullopt;
    // Brings the bytes into big-endian order for the loop below: little-endian 02 01 becomes 01
    // 02, which is 258.
    if (FSignature == LittleEndianSignature)
        std::ranges::reverse(bytes);
    std::uint32_t value = 0;
    for (const char byte : bytes)
        value = value << 8 | static_cast<std::uint8_t>(byte);
    return value;
}

std::optional<qint64> TTiffReader::Locate(const TTiffField& field, int itemSize) const
{
    // Widened before multiplying, because a 32-bit count times 8 can exceed 32 bits.
    const qint64 size = static_cast<qint64>(field.Count) * itemSize;
    // Up to four bytes are stored in the entry itself, such as a two-byte "N\0"; a single fraction
    // takes eight and is reached through an offset.
    if (size <= 4)
        return field.ValuePosition;
    const qint64 start = Unsigned(field.ValuePosition, 4).value_or(0);
    // An unreadable offset has become 0 and fails the first test.
    return start >= HeaderSize && start + size <= FData.size() ? std::optional(start) : std::nullopt;
}

TTiffDirectory TTiffReader::DirectoryAt(std::optional<std::uint32_t> offset) const
{
    TTiffDirectory directory;
    if (!offset || *offset < HeaderSize)
        return directory;
    const qint64 first = static_cast<qint64>(*offset) + 2;
    // An unreadable entry count gives end == first, hence an empty directory.
    const qint64 end = first + Unsigned(*offset, 2).value_or(0) * EntrySize;
    for (qint64 entry = first; entry < end; entry += EntrySize) {
        const auto tag = Unsigned(entry, 2), type = Unsigned(entry + 2, 2), count = Unsigned(entry + 4, 4);
        // A directory cut off by the end of the data keeps the entries read so far.
        if (!tag || !type || !count)
            break;
        // The first of several entries with the same tag wins.
        directory.try_emplace(static_cast<int>(*tag), TTiffField{*type, *count, entry + 8});
    }
    return directory;
}
