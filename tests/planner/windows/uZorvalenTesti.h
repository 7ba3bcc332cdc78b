#pragma once

#include "planner/windows/fAna.h"
#include "tests/support/planner/uVeritabaniOrnekleri.h"
#include "tests/support/uWindowDriver.h"

/// Zorvalen as it starts for a new user: the real main window over a new database with the sample catalog.
class TZorvalenTesti : public testing::Test {
protected:
    TZorvalenTesti() { Pencere.show(); }
    void TearDown() override { EXPECT_EQ(Mesajlar(), ""); }

    /// What was shown since the last call; a test must account for all of it.
    QString Mesajlar() { return Diyaloglar.TakeMessages().join(u'|'); }

    /// Clicks, and returns the messages that this brings.
    QString Bas(const char* ad)
    {
        Kullanici.Click(ad);
        return Mesajlar();
    }

    /// Those of the named controls that are enabled.
    QString Etkinler(std::initializer_list<const char*> adlar) const
    {
        QStringList etkinler;
        for (const char* ad : adlar) {
            if (Kullanici.IsEnabled(ad))
                etkinler << ad;
        }
        return etkinler.join(u' ');
    }

    void Hesapla()
    {
        Kullanici.Choose("FLedSecimi", 0);
        ASSERT_EQ(Bas("FHesapla"), "");
    }

    QString YedekAl()
    {
        const QString yedek = Klasor.Path("yedek.db");
        Diyaloglar.Files = {yedek};
        EXPECT_EQ(Bas("menuYedekAl"), "Yerel veritabanı yedeklendi.\r\n" + yedek);
        return yedek;
    }

    /// Returns what is shown after the question.
    QString GeriYukle(const QString& yedek, bool yanit = true)
    {
        Diyaloglar.Files = {yedek};
        Diyaloglar.Answers = {yanit};
        const QString mesajlar = Bas("menuYedekYukle");
        EXPECT_TRUE(mesajlar.section(u'|', 0, 0).endsWith("Devam edilsin mi?\r\n" + yedek));
        return mesajlar.section(u'|', 1);
    }

    const TTempFolder Klasor;
    const QString Dosya = Klasor.Path("zorvalen.db");
    TPresetDialogs Diyaloglar;
    TfrmAna Pencere{Dosya};
    const TWindowDriver Kullanici{Pencere};
};
