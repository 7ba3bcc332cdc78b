/*
 * Checks the texts that go into QR codes for web, mail, phone, contact, event, position and Wi-Fi
 * content. The builders are plain functions: they take field texts and return the payload, or
 * refuse with a message meant for the user. The cases concentrate on what is trimmed, escaped or
 * left out and on the limits of the accepted values.
 */
#include "designer/modules/codes/uQrContent.h"
#include "tests/support/uTesting.h"

#include <QScopeGuard>

#include <ctime>

namespace {

/// The payload, or the message that refuses it.
template <class TBuilder, class... TFields>
QString Outcome(TBuilder build, const TFields&... fields)
{
    // Stays empty when the builder throws, and the error is empty when it doesn't, so the sum is
    // one or the other.
    QString payload;
    const QString error = ErrorOf([&] { payload = build(fields...); });
    return payload + error;
}

} // namespace

TEST(QrContent, WebAddress)
{
    const QString notHttp = "HTTP veya HTTPS web adresi girin.";
    // The colon before a port must not be taken for the end of a scheme, while "javascript:" must
    // be. An address that already has a scheme keeps its capitals.
    const std::pair<QString, QString> cases[] = {{" example.com:8080/Ş?a=%20 ", "https://example.com:8080/Ş?a=%20"},
                                                 {"HTTP://Example.com", "HTTP://Example.com"},
                                                 {" ", "Web adresini girin."},
                                                 {"a\tb", "Web adresi alanına tek satır girin."},
                                                 {"a b", "Web adresinde boşluk kullanmayın."},
                                                 {"ftp://example.com", notHttp},
                                                 {"https:///path", notHttp},
                                                 {"javascript:alert(1)", notHttp}};
    for (const auto& [address, outcome] : cases)
        EXPECT_EQ(Outcome(BuildUrlPayload, address), outcome);
}

TEST(QrContent, Email)
{
    // A blank subject is left out, but a blank body is kept as %20.
    EXPECT_EQ(BuildMailtoPayload(" a+b@c.d ", " ", " "), "mailto:a%2Bb@c.d?body=%20");
    // Single CR, single LF and CRLF all become %0D%0A.
    EXPECT_EQ(BuildMailtoPayload("a@b", "@&~ ", "1\r2\n3\r\n"),
              "mailto:a@b?subject=%40%26~%20&body=1%0D%0A2%0D%0A3%0D%0A");
    EXPECT_EQ(Outcome(BuildMailtoPayload, "a@b", "x\ny", ""), "Konu alanına tek satır girin.");
    for (const char* address : {"", "a@b@c", "@b", "a@", "a b@c"})
        EXPECT_EQ(Outcome(BuildMailtoPayload, address, "", ""), "Geçerli bir e-posta adresi girin.");
}

TEST(QrContent, PhoneNumber)
{
    // Brackets, spaces, dashes and dots are dropped. What remains has 15 digits, the most that is
    // allowed.
    EXPECT_EQ(BuildTelPayload("(+90) 555 000-00.00 123"), "tel:+905550000000123");
    EXPECT_EQ(Outcome(BuildTelPayload, "90+555"), "Telefon numarasını rakamlarla veya + ülke koduyla girin.");
    for (const char* number : {"+", "1234567890123456"})
        EXPECT_EQ(Outcome(BuildTelPayload, number), "Telefon numarası 1–15 rakam içermelidir.");
}

TEST(QrContent, Contact)
{
    // The blank first name, phone and email leave no trace, not even a space in FN. The line break
    // in the company becomes a written \n, since a real one would end the property.
    EXPECT_EQ(BuildVCardPayload(" ", " Kaya, Jr ", " ", "", "A;B\\\r\nC"),
              "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Kaya\\, Jr;;;;\r\nFN:Kaya\\, Jr\r\nORG:A\\;B\\\\\\nC\r\nEND:VCARD\r\n");
    EXPECT_EQ(Outcome(BuildVCardPayload, " ", "", "1", "", "Firma"), "Kişinin adını veya soyadını girin.");
}

TEST(QrContent, AnEventIsWrittenInUtcAndAnUnclearHourIsStandardTime)
{
    // Set up before the zone is changed, so the other tests get their own zone back however this
    // one ends. tzset makes the C library read TZ again.
    const auto restoreZone = qScopeGuard([] {
        qunsetenv("TZ");
        tzset();
    });
    // Two hours ahead of UTC, three in summer, from the last Sunday in March at 3:00 to the last
    // Sunday in October at 4:00.
    qputenv("TZ", "EET-2EEST,M3.5.0/3,M10.5.0/4");
    tzset();
    // On 30 March 2025 the clock jumps from 3:00 to 4:00, so 3:30 doesn't exist. On 26 October
    // 3:30 comes twice. Both are taken at two hours ahead, giving 01:30 UTC.
    const TLocalTime skipped{{2025, 3, 30}, {3, 30}}, summer{{2025, 10, 25}, {23, 0}}, twice{{2025, 10, 26}, {3, 30}};
    EXPECT_EQ(BuildEventPayload(" a,b ", " ", summer, twice),
              "BEGIN:VEVENT\r\nSUMMARY:a\\,b\r\nDTSTART:20251025T200000Z\r\nDTEND:20251026T013000Z\r\nEND:VEVENT\r\n");
    EXPECT_TRUE(BuildEventPayload("a", "", skipped, summer).contains("DTSTART:20250330T013000Z"));
    EXPECT_EQ(Outcome(BuildEventPayload, "a", "", summer, summer), "Etkinlik bitişi başlangıçtan sonra olmalı.");
    EXPECT_EQ(Outcome(BuildEventPayload, " ", "", summer, twice), "Etkinlik başlığını girin.");
}

TEST(QrContent, Position)
{
    // Rounding turns the longitude into a whole -180, written without decimals.
    EXPECT_EQ(BuildGeoPayload("1e1", "-179.999999996"), "geo:10,-180");
    // The range is tested before rounding, which would have brought this value back to 90.
    // Latitude is refused first, although the longitude is no number either.
    EXPECT_EQ(Outcome(BuildGeoPayload, "90.000000001", "x"), "Enlem için -90 ile 90 arasında bir sayı girin.");
    EXPECT_EQ(Outcome(BuildGeoPayload, "90", "NaN"), "Boylam için -180 ile 180 arasında bir sayı girin.");
}

TEST(QrContent, Wifi)
{
    using enum TWifiSecurity;
    const QString key(64, u'f');
    // Under WPA, "C0FFEE" and "0123456789" could be read as hexadecimal and are put in quotes. The
    // key of 64 hexadecimal digits stays bare, and so does the WEP password. An open network
    // ignores its password, even an invalid one. 17 times "ş" makes 34 bytes, over the limit of
    // 32.
    const std::tuple<QString, QString, TWifiSecurity, QString> cases[] = {
        {"C0FFEE", "0123456789", Wpa, R"(WIFI:T:WPA;S:"C0FFEE";P:"0123456789";;)"},
        {"abc", "0123456789", Wep, "WIFI:T:WEP;S:abc;P:0123456789;;"},
        {"abc", key, Wpa, "WIFI:T:WPA;S:abc;P:" + key + ";;"},
        {R"( \;,:")", "\n", Open, R"(WIFI:T:nopass;S: \\\;\,\:\";;)"},
        {QString(17, u'ş'), "x", Wpa, "Ağ adını (SSID) girin. Ağ adı en fazla 32 UTF-8 bayt olabilir."},
        {"abc", "", Wep, "Ağ parolasını girin veya Parolasız ağ seçin."},
        {"abc", "\x7F", Wpa, "Wi-Fi parolası alanına tek satır girin."}};
    for (const auto& [name, password, security, outcome] : cases)
        EXPECT_EQ(Outcome(BuildWifiPayload, name, password, security, false), outcome);
}
