#pragma once

#include "planner/core/dmVeritabani.h"

#include <QStringList>

/// Runs statements on a connection of its own, as another program would. Returns the rows, their cells joined by "|".
QStringList Sql(const QString& dosya, const QString& komutlar);

/// All that a database holds: its version, its schema and every row.
QStringList Dokum(const QString& dosya);

/// A quote that the sample catalog accepts, with every stored field filled.
TTeklif OrnekTeklif(const TMusteri& musteri, std::size_t kalemAdedi = 1);

/// A workbook of LED bars named "LED <ilk>", "LED <ilk + 1>" and so on, with every column filled.
void LedKitabiYaz(const QString& dosya, int ilk, int adet, const QString& fiyat);

/// While it lives, the files that SQLite opens go through a disk that a test can break. After `Boz`, a database
/// whose name ends in `ad`, opened while this lived, fails every read once a write to it has been committed and its
/// locks released, as a disk that drops out would. Other handles of the same file read on. It offers no shared
/// memory, so no file on it takes WAL mode.
class TArizaliDisk {
public:
    TArizaliDisk();
    ~TArizaliDisk();
    TArizaliDisk(const TArizaliDisk&) = delete;
    TArizaliDisk& operator=(const TArizaliDisk&) = delete;

    void Boz(const QString& ad) { FBozulacak = ad; }

    /// The name of the disk's files that break; empty while none does.
    static inline QString FBozulacak;
};
