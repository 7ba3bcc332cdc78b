/*
 * Tests reading a picture's format, size and EXIF fields by two routes. Open answers the file
 * dialog, presses the button and returns the window's list with the status as its last line.
 * ValuesOf hands bytes in memory to ReadExifInfoCore instead, which suits contents that Patched
 * has altered or that were cut short.
 */
#include "common/uErrors.h"
#include "designer/modules/exif/uExifReader.h"
#include "designer/modules/exif/window/uExifReaderForm.h"
#include "tests/support/uWindowDriver.h"

#include <QBuffer>
#include <QImage>
#include <QtEndian>

#include <random>

// The metadata of both fixtures was written by exiftool: camera.jpg is big-endian, pages.tif little-endian.

namespace {

const QString Damaged = "Görüntü dosyası eksik veya bozuk.";
const QString OtherFormat = "JPEG veya TIFF biçiminde bir görüntü seçin.";

/// The values of the lines whose names start so, or the error.
QString ValuesOf(QByteArray content, const QString& name)
{
    QBuffer file(&content);
    file.open(QIODevice::ReadOnly);
    QStringList values;
    try {
        for (const TExifLine& line : ReadExifInfoCore(file).Lines) {
            // A prefix can match several lines: "GPS" gives latitude and longitude joined by a
            // space. No match gives an empty text, which is how a case expects a field to be left
            // out.
            if (line.Name.startsWith(name))
                values << line.Value;
        }
    } catch (const EError& error) {
        return ErrorMessage(error);
    }
    return values.join(u' ');
}

QByteArray Patched(QByteArray content, const char* hex, const char* replacement)
{
    // The replacement below changes every occurrence, so a pattern found twice would alter an
    // unrelated field too. Keep both texts equally long, or offsets stored in the file no longer
    // fit; fromHex skips the blanks.
    EXPECT_EQ(content.count(QByteArray::fromHex(hex)), 1) << hex;
    return content.replace(QByteArray::fromHex(hex), QByteArray::fromHex(replacement));
}

} // namespace

class ExifReader : public testing::Test {
protected:
    QString Open(const QString& path)
    {
        // The answer has to be in place before the click that asks for it.
        Answers.Files = {path};
        User.Click("btnOpen");
        return (User.Items("lstInfo") << User.Text("lblStatus")).join(u'\n');
    }

    const QByteArray Jpeg = ContentOf(FIXTURES "camera.jpg");
    const QByteArray Tiff = ContentOf(FIXTURES "pages.tif");
    TPresetDialogs Answers;
    TfrmExifReader Window;
    TWindowDriver User{Window};
};

TEST_F(ExifReader, ListsAPhotoAndTheFirstPageOfAScan)
{
    EXPECT_EQ(Open(FIXTURES "camera.jpg"),
              "Dosya biçimi|JPEG\nGörüntü boyutu|24 × 16 piksel\nFotoğraf makinesi markası|Örnek Kamera\n"
              "Fotoğraf makinesi modeli|K=100\nObjektif modeli|50mm F2.8\n"
              "Çekim tarihi ve saati|2024:05:17 14:30:05 +03:00\nISO|400\nPozlama süresi|1/250 sn\n" +
                  Regional("Diyafram|f/2,8\nOdak uzaklığı|50 mm\nGörüntü yönü|90° saat yönünde\n") +
                  "Yazılım|Sürüm 1.2\n" + Regional("GPS enlem|41,008238°\nGPS boylam|28,978359°\n") +
                  "Görüntü ve kayıtlı EXIF bilgileri okundu.");
    const QString scan = Open(FIXTURES "pages.tif");
    EXPECT_EQ(scan, Regional("Dosya biçimi|TIFF\nGörüntü boyutu|6 × 4 piksel\nOkunan sayfa|1 / 3\n"
                             "Fotoğraf makinesi markası|Tarayici\nFotoğraf makinesi modeli|T1\n"
                             "Çekim tarihi ve saati|2023:01:02 03:04:05\nPozlama süresi|2 sn\nDiyafram|f/11\n"
                             "Odak uzaklığı|4,25 mm\nGörüntü yönü|Normal\nGPS enlem|-33,868800°\n"
                             "GPS boylam|-70,500000°\nGörüntü ve kayıtlı EXIF bilgileri okundu."));
    // An empty path as the answer leaves the earlier list, status and file name untouched.
    EXPECT_EQ(Open(""), scan);
    EXPECT_EQ(User.Text("lblFile"), "pages.tif");
}

TEST_F(ExifReader, TellsWhyThereIsNothingToList)
{
    const TTempFolder folder;
    QImage image(5, 7, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.save(folder.Path("plain.jpg"));
    // The explicit format overrides the suffix, so this is a PNG that must be refused by its
    // content.
    image.save(folder.Path("disguised.jpg"), "PNG");
    EXPECT_EQ(Open(folder.Path("plain.jpg")),
              "Dosya biçimi|JPEG\nGörüntü boyutu|5 × 7 piksel\nGörüntü açıldı. Desteklenen EXIF alanı bulunamadı.");
    EXPECT_EQ(Open(folder.Path("disguised.jpg")), "Dosya okunamadı. " + OtherFormat);
    EXPECT_EQ(Open(folder.Write("cut.jpg", Jpeg.first(300))), "Dosya okunamadı. " + Damaged);
}

TEST_F(ExifReader, FractionsStayAsStoredAndUnusableFieldsAreLeftOut)
{
    const char* latitude = "00000029 00000001 00000000 00000001"; // 41° 0'
    // Exposure 10/300 stays 0,033333 instead of becoming 1/30, and a zero denominator drops the
    // field. Orientation 9 lies beyond EXIF's 1 to 8. One unusable coordinate drops both: 60
    // minutes (3c) is out of range, and 90 degrees (5a) plus the photo's seconds, about 29.7,
    // passes the pole.
    const std::tuple<const char*, const char*, QString, QString> cases[] = {
        {"00000001 000000fa", "0000000a 0000012c", "Pozlama", "0,033333 sn"},
        {"00000001 000000fa", "00000001 00000000", "Pozlama", ""},
        {"0112 0003 00000001 0006", "0112 0003 00000001 0009", "Görüntü yönü", ""},
        {"9003 0002", "9004 0002", "Çekim", ""}, // A time zone without its time.
        {"010f 0002 0000000e", "010f 0002 ffffffff", "Fotoğraf", "K=100"},
        {"0001 0002 00000002 4e", "0001 0002 00000002 73", "GPS", "-41,008238° 28,978359°"}, // "s"
        {"0003 0002 00000002 45", "0003 0002 00000002 4e", "GPS", ""},                       // A longitude "N".
        {latitude, "00000029 00000001 0000003c 00000001", "GPS", ""},
        {latitude, "0000005a 00000001 00000000 00000001", "GPS", ""}};
    for (const auto& [hex, replacement, name, values] : cases)
        EXPECT_EQ(ValuesOf(Patched(Jpeg, hex, replacement), name), Regional(values)) << replacement;
}

TEST_F(ExifReader, APageChainThatLoopsIsCountedOnce)
{
    // A TIFF page directory holds a 2-byte entry count, 12 bytes for each entry, then the next
    // directory's offset: with 10 entries at offset 8, that link lies at 8 + 2 + 120 = 130.
    const auto linkOf = [&](quint32 page) { return page + 2 + 12 * qFromLittleEndian<quint16>(Tiff.data() + page); };
    const auto first = qFromLittleEndian<quint32>(Tiff.data() + 4);
    const auto second = qFromLittleEndian<quint32>(Tiff.data() + linkOf(first));
    QByteArray looping = Tiff;
    // The second page now leads back to the first instead of on to the third, so two distinct
    // pages remain.
    qToLittleEndian(first, looping.data() + linkOf(second));
    EXPECT_EQ(ValuesOf(looping, "Okunan"), "1 / 2");
}

TEST_F(ExifReader, CutAndDamagedFilesGiveLinesOrAMessage)
{
    // The fixed seed repeats the same damage on every run.
    std::mt19937 random(1);
    for (const QByteArray& whole : {Jpeg, Tiff}) {
        for (qsizetype size = 0; size < whole.size(); ++size) {
            QByteArray damaged = whole;
            // Even rounds write FF, which can make a count or offset huge; odd rounds write a
            // random byte.
            for (int i = 0; i < 6; ++i)
                damaged[random() % whole.size()] = static_cast<char>(i % 2 ? random() : 0xFF);
            for (const QByteArray& content : {whole.first(size), damaged})
                EXPECT_THAT(ValuesOf(content, "Dosya biçimi"), testing::AnyOf("JPEG", "TIFF", Damaged, OtherFormat));
        }
    }
}
