#pragma once

#include <QIODevice>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

/// A fraction as it is stored, not reduced. The denominator is never 0.
struct TRational {
    std::uint32_t Numerator = 0;
    std::uint32_t Denominator = 1;

    double Quotient() const { return static_cast<double>(Numerator) / Denominator; }
};

struct TTiffField {
    std::uint32_t Type = 0;
    std::uint32_t Count = 0;
    qint64 ValuePosition = 0; ///< Of the four bytes that hold the value or, for a longer one, its offset.
};

/// The fields of one directory by their tags.
using TTiffDirectory = std::map<int, TTiffField>;

/// Reads the directories of a TIFF file, or of the EXIF block of a JPEG file, in either byte order. It trusts no offset
/// and no count: whatever lies outside the data, or has another type than the one asked for, is simply missing.
class TTiffReader {
public:
    /// The data must outlive the reader.
    explicit TTiffReader(QIODevice& data);

    bool HasSignature() const;
    /// The length of the chain of main directories, up to where it breaks off or loops.
    int PageCount() const;
    TTiffDirectory FirstDirectory() const;
    /// The directory that a field points to.
    TTiffDirectory SubDirectory(const TTiffDirectory& parent, int tag) const;

    /// A single unsigned integer.
    std::optional<std::uint32_t> ReadTagNumber(const TTiffDirectory& directory, int tag) const;
    /// A trimmed text, or the digits of a single unsigned integer.
    QString ReadTagText(const TTiffDirectory& directory, int tag) const;
    /// Exactly `count` fractions, or none.
    std::vector<TRational> ReadRationals(const TTiffDirectory& directory, int tag, std::uint32_t count) const;

private:
    QByteArray Bytes(qint64 position, qint64 size) const;
    std::optional<std::uint32_t> Unsigned(qint64 position, int size) const;
    /// Where the field's value starts, given the size of one of its items.
    std::optional<qint64> Locate(const TTiffField& field, int itemSize) const;
    TTiffDirectory DirectoryAt(std::optional<std::uint32_t> offset) const;

    QIODevice& FData;
    QByteArray FSignature;
};
