#pragma once

#include <QComboBox>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

// A choice or a list shows a vector of stored records, row for row.

/// The records that pass the test, in their order.
template <class TKayit>
std::vector<TKayit> Suz(std::vector<TKayit> kayitlar, auto uygun)
{
    std::erase_if(kayitlar, std::not_fn(uygun));
    return kayitlar;
}

/// The row of the record with that id; -1 when there is none.
template <class TKayit>
int KayitSatiri(const std::vector<TKayit>& kayitlar, std::int64_t kimlik)
{
    const auto bulunan = std::ranges::find(kayitlar, kimlik, &TKayit::Kimlik);
    return bulunan == kayitlar.end() ? -1 : static_cast<int>(bulunan - kayitlar.begin());
}

/// An empty record, whose Kimlik is 0, when nothing is chosen.
template <class TKayit>
TKayit SeciliKayit(const QComboBox* secim, const std::vector<TKayit>& kayitlar)
{
    return secim->currentIndex() < 0 ? TKayit{} : kayitlar.at(secim->currentIndex());
}

template <class TKayit>
QStringList KayitMetinleri(const std::vector<TKayit>& kayitlar, auto kayitMetni)
{
    QStringList metinler;
    for (const TKayit& kayit : kayitlar)
        metinler << std::invoke(kayitMetni, kayit);
    return metinler;
}

/// A row of -1 leaves nothing chosen.
inline void SecimiDoldur(QComboBox* secim, const QStringList& metinler, int satir)
{
    secim->clear();
    secim->addItems(metinler);
    secim->setCurrentIndex(satir);
}
