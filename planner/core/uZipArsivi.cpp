/*
 * Builds ZIP archives in memory and reads single parts out of ZIP files, both through libzip.
 * Writing starts from a source over an empty buffer; closing the archive puts the finished bytes
 * into that source, and they are then copied out. A libzip failure becomes std::bad_alloc when
 * writing and EFileError when reading.
 */
#include "planner/core/uZipArsivi.h"

#include "common/uErrors.h"
#include "common/uFiles.h"
#include "common/uFormat.h"

#include <QScopeGuard>

#include <zip.h>

#include <array>

namespace {

[[noreturn]] void OkumaHatasi(const QString& ayrinti)
{
    throw EFileError(Format("Dosya bozuk veya bir Excel çalışma kitabı değil (%s).", ayrinti));
}

QString HataMetni(int kod)
{
    zip_error_t hata;
    zip_error_init_with_code(&hata, kod);
    // The text belongs to the error object; the returned QString is made from it before this guard
    // frees it.
    const auto temizlik = qScopeGuard([&] { zip_error_fini(&hata); });
    return zip_error_strerror(&hata);
}

/// An archive that is built in memory can only run out of it.
void YazmayiDenetle(bool basarili)
{
    if (!basarili)
        throw std::bad_alloc();
}

using TKaynak = std::unique_ptr<zip_source_t, void (*)(zip_source_t*)>;

/// Refers to the bytes without copying them.
TKaynak KaynakOlustur(QByteArrayView icerik)
{
    // The 0 tells libzip not to free the buffer. The bytes must outlive the source, and for a part
    // that means until zip_close, which is when they are read and compressed.
    TKaynak kaynak(zip_source_buffer_create(icerik.data(), icerik.size(), 0, nullptr), zip_source_free);
    YazmayiDenetle(kaynak != nullptr);
    return kaynak;
}

QByteArray KaynakIcerigi(zip_source_t* kaynak)
{
    zip_stat_t bilgi;
    YazmayiDenetle(zip_source_stat(kaynak, &bilgi) == 0 && zip_source_open(kaynak) == 0);
    const auto kapanis = qScopeGuard([&] { zip_source_close(kaynak); });
    QByteArray icerik(static_cast<qsizetype>(bilgi.size), Qt::Uninitialized);
    // A short read counts as a failure, because the rest of the buffer would be uninitialized.
    YazmayiDenetle(zip_source_read(kaynak, icerik.data(), bilgi.size) == icerik.size());
    return icerik;
}

} // namespace

QByteArray ZipOlustur(const std::vector<TZipBolumu>& bolumler)
{
    // A call that succeeds takes a reference to its source away from us; zip_source_keep gives it back.
    const TKaynak hedef = KaynakOlustur({});
    zip_t* arsiv = zip_open_from_source(hedef.get(), ZIP_TRUNCATE, nullptr);
    YazmayiDenetle(arsiv != nullptr);
    zip_source_keep(hedef.get());
    auto vazgecis = qScopeGuard([&] { zip_discard(arsiv); });

    constexpr zip_uint32_t SikistirmaDuzeyi = 6; // The default, 9, takes several times as long for the same size.
    for (const TZipBolumu& bolum : bolumler) {
        const TKaynak kaynak = KaynakOlustur(bolum.Icerik);
        // Names must differ: without ZIP_FL_OVERWRITE libzip refuses a second part of the same
        // name.
        const zip_int64_t sira = zip_file_add(arsiv, bolum.Ad.toUtf8().constData(), kaynak.get(), ZIP_FL_ENC_UTF_8);
        YazmayiDenetle(sira >= 0);
        zip_source_keep(kaynak.get());
        YazmayiDenetle(zip_set_file_compression(arsiv, sira, ZIP_CM_DEFLATE, SikistirmaDuzeyi) == 0);
    }
    YazmayiDenetle(zip_close(arsiv) == 0);
    // A successful zip_close has freed the archive, while a failed one leaves it to be discarded,
    // so the guard is dismissed only here.
    vazgecis.dismiss();
    return KaynakIcerigi(hedef.get());
}

TZipArsivi::TZipArsivi(const QString& dosya) : FArsiv(nullptr, zip_discard)
{
    int kod = ZIP_ER_OK;
    // libzip opens the file itself by name; the object from OpenForReading lives until that call
    // has returned.
    FArsiv.reset(zip_open(OpenForReading(dosya)->fileName().toUtf8().constData(), ZIP_RDONLY, &kod));
    if (!FArsiv)
        OkumaHatasi(HataMetni(kod));
}

bool TZipArsivi::Icerir(const QString& ad) const
{
    return zip_name_locate(FArsiv.get(), ad.toUtf8().constData(), ZIP_FL_NOCASE) >= 0;
}

// A missing part raises EFileError, so an optional one has to be looked up with Icerir first. An
// empty part gives an empty array, not nullopt.
std::optional<QByteArray> TZipArsivi::Oku(const QString& ad, qsizetype enCokBayt) const
{
    zip_stat_t bilgi;
    if (zip_stat(FArsiv.get(), ad.toUtf8().constData(), ZIP_FL_NOCASE, &bilgi) != 0)
        OkumaHatasi(zip_strerror(FArsiv.get()));
    // The claimed size turns away an oversized part before anything is unpacked.
    if (bilgi.size > static_cast<zip_uint64_t>(enCokBayt))
        return std::nullopt;

    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> bolum(zip_fopen_index(FArsiv.get(), bilgi.index, 0),
                                                                  zip_fclose);
    if (!bolum)
        OkumaHatasi(zip_strerror(FArsiv.get()));

    QByteArray icerik;
    std::array<char, 64 * 1024> parca;
    // The checksum is tested by the read that finds the end.
    while (const zip_int64_t okunan = zip_fread(bolum.get(), parca.data(), parca.size())) {
        // A failed read gives -1, which also counts as true in the loop condition.
        if (okunan < 0)
            OkumaHatasi(zip_file_strerror(bolum.get()));
        // Tested before the append, so the result never outgrows the limit: with 100000 allowed, a
        // first piece of 65536 is kept and a second full one ends the read.
        if (icerik.size() + okunan > enCokBayt)
            return std::nullopt;
        icerik.append(parca.data(), okunan);
    }
    return icerik;
}
