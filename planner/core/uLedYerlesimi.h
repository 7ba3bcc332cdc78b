#pragma once

#include "planner/core/uIsikliKasaHesabi.h"

/// Fills one row with the chosen model: as much of the usable length as possible, and among equal covers the most
/// whole bars, then the fewest pieces. The pieces are centred in the side, whole ones first and longer ones first.
std::vector<TBarYerlesimi> BarDizisi(const std::vector<TLedBar>& ledler, const TKasaGirdisi& girdi,
                                     int kullanilabilirMm, int siraKenariMm);

/// The stock bars that the rows of all boxes need when offcuts are used before a new bar is opened.
std::vector<TLedTuketimi> LedTuketimHesapla(const TKasaSonucu& sonuc);
