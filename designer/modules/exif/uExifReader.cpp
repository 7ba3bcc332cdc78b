/*
 * Turns a JPEG or TIFF image into name and value lines for the user. ReadExifInfoCore tells the
 * format from the leading bytes, takes the size from the JPEG frame header or the first TIFF
 * directory, and passes both to Describe with a TTiffReader. That reader works on the extracted
 * EXIF block of a JPEG but on the whole file of a TIFF. Describe raises when there is no size, and
 * otherwise appends those TShotFields lines that have a value.
 */
#include "designer/modules/exif/uExifReader.h"

#include "common/uErrors.h"
#include "common/uFiles.h"
#include "common/uFormat.h"
#include "designer/modules/exif/uJpegHeader.h"
#include "designer/modules/exif/uTiffReader.h"

#include <QBuffer>

namespace {

enum TTag {
    tgGpsLatitude = 2,
    tgGpsLongitude = 4,
    tgImageWidth = 256,
    tgImageHeight = 257,
    tgMake = 271,
    tgModel = 272,
    tgOrientation = 274,
    tgSoftware = 305,
    tgExposureTime = 33434,
    tgFNumber = 33437,
    tgExifDirectory = 34665,
    tgGpsDirectory = 34853,
    tgIsoSpeed = 34855,
    tgDateTimeOriginal = 36867,
    tgOffsetTimeOriginal = 36881,
    tgFocalLength = 37386,
    tgLensModel = 42036,
};

/// The fields of the first page as texts for the user; an empty text stands for a missing or unusable field.
class TShotFields {
public:
    explicit TShotFields(const TTiffReader& reader)
        : FReader(reader), FMain(reader.FirstDirectory()), FExif(reader.SubDirectory(FMain, tgExifDirectory)),
          FGps(reader.SubDirectory(FMain, tgGpsDirectory))
    {
    }

    std::vector<TExifLine> Lines() const
    {
        const QString latitude = ReadGpsCoordinate(tgGpsLatitude, "N", "S", 90);
        const QString longitude = ReadGpsCoordinate(tgGpsLongitude, "E", "W", 180);
        // A position needs both coordinates, so one unusable value hides the other as well.
        const bool located = !latitude.isEmpty() && !longitude.isEmpty();
        return {{"Fotoğraf makinesi markası", FReader.ReadTagText(FMain, tgMake)},
                {"Fotoğraf makinesi modeli", FReader.ReadTagText(FMain, tgModel)},
                {"Objektif modeli", FReader.ReadTagText(FExif, tgLensModel)},
                {"Çekim tarihi ve saati", ShotTime()},
                {"ISO", FReader.ReadTagText(FExif, tgIsoSpeed)},
                {"Pozlama süresi", ExposureTime()},
                {"Diyafram", Measure("f/", tgFNumber, "")},
                {"Odak uzaklığı", Measure("", tgFocalLength, " mm")},
                {"Görüntü yönü", Orientation()},
                {"Yazılım", FReader.ReadTagText(FMain, tgSoftware)},
                {"GPS enlem", located ? latitude : QString()},
                {"GPS boylam", located ? longitude : QString()}};
    }

private:
    std::optional<TRational> ReadRational(TTag tag) const
    {
        // Asking for a count of 1 makes a field with several fractions count as missing.
        const auto fractions = FReader.ReadRationals(FExif, tag, 1);
        return fractions.empty() ? std::nullopt : std::optional(fractions.front());
    }

    QString ShotTime() const
    {
        const QString time = FReader.ReadTagText(FExif, tgDateTimeOriginal);
        const QString zone = FReader.ReadTagText(FExif, tgOffsetTimeOriginal);
        // A zone without a time is dropped, while a time without a zone is still shown.
        return time.isEmpty() || zone.isEmpty() ? time : time + u' ' + zone;
    }

    QString ExposureTime() const
    {
        const auto seconds = ReadRational(tgExposureTime);
        if (!seconds)
            return {};
        // Fractions are not reduced, so only a stored numerator of 1 gives the short form: 1/125
        // becomes "1/125 sn", but 10/1250 is formatted from its quotient 0.008.
        if (seconds->Numerator == 1 && seconds->Denominator > 1)
            return Format("1/%d sn", seconds->Denominator);
        return FormatFloat("0.######", seconds->Quotient()) + " sn";
    }

    QString Measure(const QString& prefix, TTag tag, const QString& unit) const
    {
        const auto value = ReadRational(tag);
        return value ? prefix + FormatFloat("0.##", value->Quotient()) + unit : QString();
    }

    QString Orientation() const
    {
        static const QStringList names{
            "Normal",          "Yatay aynalı",     "180° döndürülmüş",     "Dikey aynalı",
            "Çapraz eşlenmiş", "90° saat yönünde", "Ters çapraz eşlenmiş", "90° saat yönünün tersine"};
        // A missing or non-numeric field becomes 0 and gives no text. The stored number counts
        // from 1, so 6 picks names[5], "90° saat yönünde"; beyond 8, value() returns an empty
        // string.
        const std::int64_t number = ParseInteger(FReader.ReadTagText(FMain, tgOrientation)).value_or(0);
        return number >= 1 ? names.value(number - 1) : QString();
    }

    QString ReadGpsCoordinate(TTag tag, const QString& positive, const QString& negative, int limit) const
    {
        // The hemisphere letter has the tag just below its coordinate: 1 for latitude (2) and 3
        // for longitude (4).
        const QString reference = FReader.ReadTagText(FGps, tag - 1).toUpper();
        const auto parts = FReader.ReadRationals(FGps, tag, 3);
        if ((reference != positive && reference != negative) || parts.empty())
            return {};
        // ReadRationals returned exactly three parts or none, so these indexes exist. For example
        // 41, 0 and 36 give 41 + 0/60 + 36/3600 = 41.01, shown as -41.01 for the negative letter.
        const double minutes = parts[1].Quotient(), seconds = parts[2].Quotient();
        const double degrees = parts[0].Quotient() + minutes / 60 + seconds / 3600;
        if (minutes >= 60 || seconds >= 60 || degrees > limit)
            return {};
        return Format("%.6f°", reference == negative ? -degrees : degrees);
    }

    const TTiffReader& FReader;
    // FMain must stay declared before the other two: members are initialised in this order, and
    // both are looked up through it.
    TTiffDirectory FMain, FExif, FGps;
};

TExifInfo Describe(const QString& format, qint64 width, qint64 height, int pageCount, const TTiffReader& metadata)
{
    // The callers pass 0 for a size they could not read, so this covers missing fields as well as
    // a true zero.
    if (width == 0 || height == 0)
        throw EFileError("Görüntü dosyası eksik veya bozuk.");
    TExifInfo info{{{"Dosya biçimi", format}, {"Görüntü boyutu", Format("%d × %d piksel", width, height)}}};
    if (pageCount > 1)
        info.Lines.push_back({"Okunan sayfa", Format("1 / %d", pageCount)});
    // Lines() returns its vector by value, so the loop does not depend on the temporary
    // TShotFields staying alive.
    for (const TExifLine& line : TShotFields(metadata).Lines()) {
        if (!line.Value.isEmpty()) {
            info.Lines.push_back(line);
            info.HasMetadata = true;
        }
    }
    return info;
}

} // namespace

TExifInfo ReadExifInfo(const QString& fileName)
{
    return ReadExifInfoCore(*OpenForReading(fileName));
}

TExifInfo ReadExifInfoCore(QIODevice& file)
{
    if (HasJpegSignature(file)) {
        // A failed walk becomes an empty header, whose width of 0 makes Describe raise.
        TJpegHeader header = ReadJpegHeader(file).value_or(TJpegHeader());
        // The buffer refers to header.Exif without copying it, so header must outlive the reader.
        // An empty block has no TIFF signature and simply yields no shot lines.
        QBuffer exif(&header.Exif);
        exif.open(QIODevice::ReadOnly);
        return Describe("JPEG", header.Width, header.Height, 1, TTiffReader(exif));
    }

    const TTiffReader tiff(file);
    if (!tiff.HasSignature())
        throw EArgumentError("JPEG veya TIFF biçiminde bir görüntü seçin.");
    const TTiffDirectory page = tiff.FirstDirectory();
    return Describe("TIFF", tiff.ReadTagNumber(page, tgImageWidth).value_or(0),
                    tiff.ReadTagNumber(page, tgImageHeight).value_or(0), tiff.PageCount(), tiff);
}
