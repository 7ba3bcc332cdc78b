/*
 * Checks that replies from the script side are refused with a clear message when they are
 * malformed. One test covers the reply as a whole, the other the artwork inside a snapshot.
 */
#include "designer/connectors/illustrator/uBridgeReply.h"
#include "tests/support/uTesting.h"

namespace {

const QString Invalid = "Illustrator geçersiz veri döndürdü.";

// Wraps the art as the only part, named A. Parsing happens inside ErrorOf too, so text that is not
// even JSON also ends up as a message.
QString ErrorOfArt(const QString& art)
{
    return ErrorOf(
        [&] { PartsFromSnapshot(ParseJsonObject(R"({"parts":[{"name":"A","geometry":)" + art + "}]}"), 0.1, {}); });
}

} // namespace

TEST(BridgeReply, MustBeAnObjectWithoutAnError)
{
    // An error counts as a message only if it is a string; an object in its place makes the reply
    // invalid.
    for (const QString text : {"", "undefined", "[]", R"({"layer":)", R"({"error":{}})"})
        EXPECT_EQ(ErrorOf([&] { ParseBridgeReply(text); }), Invalid) << text.toStdString();
    EXPECT_EQ(ErrorOf([] { ParseBridgeReply(R"({"error":"Grup bos."})"); }), "Grup bos.");
}

TEST(BridgeReply, DamagedArtIsNeverTakenForAShape)
{
    // Broken structure gives the general message, while readable but unusable art is reported with
    // the part's name. A path point needs three pairs of numbers, so two pairs or a quoted number
    // are refused. The 10,000 nested groups are never closed and must end in an error, not exhaust
    // the stack.
    const std::pair<QString, QString> cases[] = {
        {"null", Invalid},
        {R"({"kind":"path"})", Invalid},
        {R"({"kind":"path","points":[[[0,0],[0,0]],[[0,0],[0,0],[0,0]]]})", Invalid},
        {R"({"kind":"path","points":[[[0,"1"],[0,0],[0,0]],[[0,0],[0,0],[0,0]]]})", Invalid},
        {R"({"kind":"compound","children":[{"points":[]}]})", Invalid},
        {QString(R"({"kind":"group","children":[)").repeated(10'000), Invalid},
        {R"({"kind":"group","children":[]})", "A — Nesne boş."},
        {R"({"kind":"mesh","children":[{}]})", "A — Bilinmeyen vektör türü."},
        {R"({"kind":"path","points":[[[1e300,0],[0,0],[0,0]],[[0,0],[0,0],[0,0]]]})",
         "A — Koordinat desteklenen ±1.000.000 mm aralığı dışında."},
    };
    for (const auto& [art, message] : cases)
        EXPECT_EQ(ErrorOfArt(art), message) << art.left(100).toStdString();
}
