#pragma once

#include "planner/core/uProfilKesimPlani.h"
#include "planner/core/uReceteSatiri.h"

/// The production recipe of one line: its materials, LEDs, transformers and the cutting plan, bar by bar.
TBelge ReceteOlustur(const TKasaSonucu& sonuc, const std::vector<TStokBoyu>& plan);
