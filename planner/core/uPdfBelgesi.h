#pragma once

#include "planner/core/uProfilKesimPlani.h"
#include "planner/core/uReceteSatiri.h"

// A4 documents with a header and numbered pages. A failed write raises and leaves an existing file whole.

/// The production recipe under the technical drawing.
void RecetePdfKaydet(const QString& dosya, const TKasaSonucu& sonuc, const std::vector<TStokBoyu>& plan);

void SatirlariPdfKaydet(const QString& dosya, const QString& baslik, const TBelge& belge);
