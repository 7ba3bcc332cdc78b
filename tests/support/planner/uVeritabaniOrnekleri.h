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
