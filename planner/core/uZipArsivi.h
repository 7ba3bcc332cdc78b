#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

struct zip;

struct TZipBolumu {
    QString Ad;
    QByteArray Icerik;
};

/// A ZIP archive of the parts, deflated, in their order.
QByteArray ZipOlustur(const std::vector<TZipBolumu>& bolumler);

/// A ZIP file open for reading. A foreign or damaged one raises EFileError.
class TZipArsivi {
public:
    explicit TZipArsivi(const QString& dosya);

    /// The names in a package do not depend on letter case.
    bool Icerir(const QString& ad) const;
    /// Nothing when the part has more bytes than allowed, whatever size the archive claims for it.
    std::optional<QByteArray> Oku(const QString& ad, qsizetype enCokBayt) const;

private:
    std::unique_ptr<zip, void (*)(zip*)> FArsiv;
};
