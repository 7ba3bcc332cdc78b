#pragma once

#include "tests/support/planner/uVeritabaniOrnekleri.h"
#include "tests/support/uTesting.h"

/// A new database with the sample catalog, in a folder of its own.
class TVeritabaniTesti : public testing::Test {
protected:
    TVeritabaniTesti() { Veri.Ac(Dosya); }

    /// The message that the action raises, which must leave the database as it was.
    QString Ret(const std::function<void()>& eylem)
    {
        const QStringList once = Dokum(Dosya);
        const QString mesaj = ErrorOf(eylem);
        EXPECT_EQ(Dokum(Dosya), once) << mesaj.toStdString();
        return mesaj;
    }

    const TTempFolder Klasor;
    const QString Dosya = Klasor.Path("zorvalen.db");
    TdmVeritabani Veri;
};
