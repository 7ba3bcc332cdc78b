#pragma once

#include "planner/core/uSqlite.h"

inline constexpr int GuncelSemaSurumu = 5;

/// Takes an empty or older database to the given version in one transaction; a new one gets the sample catalog.
/// Refuses the file of a newer program.
void SemayiGuncelle(TSqliteBaglantisi& baglanti, int hedefSurum = GuncelSemaSurumu);

/// True for an undamaged Zorvalen database of the current version, in the program's own text encoding and with
/// exactly its schema, whose rows keep its CHECK constraints and references and hold values of the columns' own
/// classes. `yedek` must be writable: SQLite loads no CHECK constraint of a read-only database.
bool GecerliYedek(TSqliteBaglantisi& yedek);
