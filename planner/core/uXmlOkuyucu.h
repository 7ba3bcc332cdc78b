#pragma once

#include <QXmlStreamReader>

#include <functional>
#include <vector>

/// Walks the elements of a workbook's XML part once, in time and memory that a hostile part cannot drive up.
/// Malformed XML raises EArgumentError.
class TXmlOkuyucu {
public:
    /// Stands above the root. The text is parsed as it is, whatever encoding it declares.
    explicit TXmlOkuyucu(const QString& metin);

    /// The local name of the element just begun.
    QStringView Ad() const { return FXml.name(); }
    /// By its name as written; empty when it is missing.
    QString Oznitelik(const char* ad) const;
    QString Oznitelik(const QString& adAlani, const QString& yerelAd) const;

    // Each of these reads the element just begun to its end.

    /// Calls `oku` at the start of each child. A child that it does not read is skipped.
    void AltOgeleriOku(const std::function<void()>& oku);
    /// Calls `oku` for the first child of that name, if there is one.
    void IlkAltOgeyiOku(QStringView ad, const std::function<void()>& oku);
    /// Its own text, without that of its children.
    QString Metin();

private:
    /// Moves to the next token; false when that ends the element at the given depth, or the document.
    bool Ilerle(std::size_t derinlik);

    QXmlStreamReader FXml;
    std::vector<qsizetype> FAcikOgeler; ///< For each open element, the number of namespaces declared up to it.
};
