#pragma once

#include "planner/core/uSqlite.h"

inline constexpr int GuncelSemaSurumu = 5;

/// Takes an empty or older database to the given version in one transaction; a new one gets the sample catalog.
/// Refuses the file of a newer program.
void SemayiGuncelle(TSqliteBaglantisi& baglanti, int hedefSurum = GuncelSemaSurumu);

/// True for an undamaged Zorvalen database of the current version that has all the tables and columns in use, and
/// whose rows keep its CHECK constraints.
bool GecerliYedek(TSqliteBaglantisi& yedek);
