#pragma once

#include "planner/core/uDeger.h"

#include <array>
#include <limits>
#include <vector>

// The field table of the material catalog. The editor, the workbooks and the data module's generic reads and writes
// all walk it, and know no column by heart.

enum TMalzemeTuru { mtKasaProfili, mtAraKayit, mtLed, mtTrafo, mtLevha, mtKumas, mtAksesuar };

inline constexpr std::array MalzemeTuruAdlari{
    "Kasa profilleri", "Ara kayıt profilleri", "LED barları", "Trafolar", "Levhalar", "Kumaşlar", "Aksesuarlar"};

enum TAlanTuru { atMetin, atSayi, atOnay, atGerilim, atIp, atAksesuarTuru, atOlcuBirimi, atAraKayit, atKoseAparati };

struct TMalzemeAlani {
    static constexpr int Sinirsiz = std::numeric_limits<int>::max();

    const char* Sutun = "";
    QString Baslik;
    TAlanTuru Tur = atMetin;
    QString Varsayilan;   ///< As the user sees it. A number without one may be left empty.
    int EnAz = 0;         ///< Of the stored value.
    int EnCok = Sinirsiz; ///< Of the stored value.
    int Olcek = 1;        ///< The stored value is the shown value × Olcek.
};

/// One row of a catalog list.
struct TMalzemeOzet {
    std::int64_t Kimlik = 0;
    QString Ad;
    QString AltTur; ///< The kind of an accessory; empty for other materials.
    bool Aktif = false;
};

/// The values of one record, in the order of its field table.
using TMalzemeDegerleri = std::vector<TDeger>;

struct TMalzemeAktarimSatiri {
    int SatirNo = 0;         ///< In the worksheet.
    std::int64_t Kimlik = 0; ///< 0 for a new record.
    TMalzemeDegerleri Degerler;
};

/// The name comes first and the active flag last.
std::vector<TMalzemeAlani> MalzemeAlanlari(TMalzemeTuru tur);
QString TabloAdi(TMalzemeTuru tur);
/// What tells the two kinds of profile apart in their one table; empty for other materials.
QString ProfilTuru(TMalzemeTuru tur);
/// The same as an SQL condition to append, with its leading " AND".
QString ProfilTuruFiltresi(TMalzemeTuru tur);

struct TSecenek {
    QString Metin;
    TDeger Deger;
};

/// All that a voltage, an IP class, an accessory kind or a unit can be; nothing for other fields.
std::vector<TSecenek> SabitSecenekler(TAlanTuru tur);

/// True for a field that holds the id of another record.
bool BaglantiAlani(TAlanTuru tur);
/// The kind of the records that such a field refers to.
TMalzemeTuru BagliMalzemeTuru(TAlanTuru tur);
/// The AltTur that they must have.
QString BagliAltTur(TAlanTuru tur);

/// A stored value as the user sees it: a number is divided by the field's scale.
QString GosterilenDeger(const TMalzemeAlani& alan, const TDeger& deger, QChar ondalikIsareti);

enum class TSayiHatasi {
    Yok,
    Gecersiz, ///< No number, negative or too large.
    Birim     ///< Below the minimum, or more decimals than the scale keeps.
};

struct TOkunanSayi {
    TDeger Deger;
    TSayiHatasi Hata = TSayiHatasi::Yok;
};

/// Where the text of a number comes from. What the user typed counts digit for digit, so "12,34999" is no price; a
/// spreadsheet program may store 19.99 as 19.989999999999998, so its numbers are first rounded to four decimals.
enum class TSayiKaynagi { Yazilan, Tablolama };

/// The value to store for the trimmed text of a number field.
TOkunanSayi SayiAlaniniOku(const TMalzemeAlani& alan, const QString& metin, QChar ondalikIsareti, TSayiKaynagi kaynak);
