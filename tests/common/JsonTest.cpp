#include "common/uJson.h"
#include "tests/support/uTesting.h"

#include <QJsonArray>
#include <QJsonDocument>

TEST(Json, KeepsTheOrderAndWritesPlainAscii)
{
    const TJson json = TJson::Object({{"z", "Ş\n"}, {"a", TJson::Array({1, 0.25, true, {}})}});
    EXPECT_EQ(json.Text(), R"({"z":"\u015E\u000A","a":[1,0.25,true,null]})");
}

TEST(Json, AnyTextReadsBackUnchanged)
{
    const QString text = QString("\"\\ığ\u2028😀") + QChar(0);
    EXPECT_EQ(QJsonDocument::fromJson(TJson::Array({text}).Text().toLatin1()).array()[0].toString(), text);
}
