/*
 * Builds a complete, matching set of input, LED bar and transformers for calculation tests. A test
 * changes what it needs through chained calls, each returning the same object, and ends with
 * Hesapla, which works on the values as they then stand.
 */
#pragma once

#include "planner/core/uIsikliKasaHesabi.h"

/// A valid indoor box with a small catalog of its own, for tests to vary.
struct TOrnekKasa {
    TKasaGirdisi Girdi{.LedKimligi = 7,
                       .EnMm = 1000,
                       .BoyMm = 600,
                       .Adet = 1,
                       .Renk = "Gri",
                       .LedYon = lyYatay,
                       .LedBoslukMm = 50,
                       .LedAralikMm = 250,
                       .GerilimVolt = 12,
                       .Profil = {2, "Kasa 10", false, 6000, 50, 160, 1, "Kayıt 2", 6000, 20},
                       .Kumas = {1, "Tekstil", 150, false},
                       .Levha = {1, "Forex", 3, 3000, 6000, false}};
    // The first value repeats Girdi.LedKimligi; a test that changes one must change the other to
    // keep them matching.
    TLedBar Led{7, "Bar 50", 500, 6000, 12, true, 100, 50, false};
    std::vector<TTrafo> Trafolar{{3, "T150", "IP20", 12'500, 150'000, 12},
                                 {1, "T60", "IP20", 5'000, 60'000, 12},
                                 {2, "T100", "IP20", 9'000, 100'000, 12}};

    TOrnekKasa& Olcu(int enMm, int boyMm, int adet = 1)
    {
        Girdi.EnMm = enMm;
        Girdi.BoyMm = boyMm;
        Girdi.Adet = adet;
        return *this;
    }

    // Both flags go on together and the sheet is emptied, so the input stays consistent.
    TOrnekKasa& CiftTarafli()
    {
        Girdi.Profil.CiftTarafli = Girdi.CiftLedDuzlemi = true;
        Girdi.Levha = {};
        return *this;
    }

    TKasaSonucu Hesapla() const { return KasaHesapla(Girdi, {Led}, Trafolar); }
};
