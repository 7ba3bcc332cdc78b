/*
 * Builds the texts that a phone acts on when it reads them from a QR code: links, mail, calls,
 * messages, contacts, events, places and Wi-Fi access. Each builder validates its fields, escapes
 * them by the rules of its format and joins them, raising at the first field it refuses. The
 * results are plain strings; how long they may be is not checked here. Escaping must happen before
 * joining, because the separators of the format itself must stay bare.
 */
#include "designer/modules/codes/uQrContent.h"

#include "common/uErrors.h"
#include "common/uFormat.h"

#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

namespace {

constexpr int MaxPhoneDigits = 15;
constexpr int MaxNetworkNameBytes = 32;
// A WPA passphrase has at most 63 characters, so 64 mean the key itself in hexadecimal.
constexpr int RawWpaKeyLength = 64;

void RequireSingleLine(const QString& text, const QString& fieldName)
{
    // Tabs and other control characters are refused along with line breaks.
    if (std::ranges::any_of(text, [](QChar c) { return c < u' ' || c == u'\x7F'; }))
        throw EArgumentError(fieldName + " alanına tek satır girin.");
}

QString WithLineBreaks(QString text, const QString& lineBreak)
{
    // CR LF is reduced first, otherwise it would count as two breaks.
    return text.replace("\r\n", "\n").replace(u'\r', u'\n').replace(u'\n', lineBreak);
}

/// Ends every line with CR LF.
QString JoinLines(const QStringList& lines)
{
    return lines.join("\r\n") + "\r\n";
}

QString PercentEncode(const QString& text, bool keepAt = false)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text, keepAt ? "@" : ""));
}

QString Backslashed(const QString& text, QStringView specials)
{
    QString escaped;
    for (const QChar c : text) {
        if (specials.contains(c))
            escaped += u'\\';
        escaped += c;
    }
    return escaped;
}

/// Trims the text too.
QString VCardEscape(const QString& text)
{
    // Line breaks are replaced after the escaping, or the backslash of "\n" would itself be
    // doubled.
    return WithLineBreaks(Backslashed(text.trimmed(), u"\\;,"), "\\n");
}

/// Quotes keep a reader from taking a text of hexadecimal digits for raw bytes.
QString WifiEscape(const QString& text, bool quoteHex)
{
    // Only whole pairs count as hexadecimal: "cafe" gets quotes, "abc" does not.
    static const QRegularExpression hexPairs("^([0-9A-Fa-f]{2})+$");
    return quoteHex && hexPairs.match(text).hasMatch() ? u'"' + text + u'"' : Backslashed(text, u"\\;,:\"");
}

QString ValidateEmail(const QString& text)
{
    const QString address = text.trimmed();
    RequireSingleLine(address, "E-posta");
    if (address.count(u'@') != 1 || address.startsWith(u'@') || address.endsWith(u'@') || address.contains(u' '))
        throw EArgumentError("Geçerli bir e-posta adresi girin.");
    return address;
}

QString NormalizePhone(const QString& text)
{
    QString number;
    for (const QChar c : text.trimmed()) {
        // A plus is accepted only before the first digit; a later one falls through to the error.
        // "+1 (23) 4-5" becomes "+12345".
        if ((c >= u'0' && c <= u'9') || (c == u'+' && number.isEmpty()))
            number += c;
        else if (!QStringView(u" ()-.").contains(c))
            throw EArgumentError("Telefon numarasını rakamlarla veya + ülke koduyla girin.");
    }
    const qsizetype digits = number.size() - number.count(u'+');
    if (digits < 1 || digits > MaxPhoneDigits)
        throw EArgumentError("Telefon numarası 1–15 rakam içermelidir.");
    return number;
}

/// A time that occurs twice, or not at all, counts as standard time. (Qt leaves that choice to the system.)
QDateTime ToUtc(TLocalTime local)
{
    // The clock reading is first treated as if it were UTC, then corrected by the zone's offset a
    // day later or, if that does not hold at the resulting moment, a day earlier. Take a zone that
    // goes from +1 to +2 hours at 01:00 UTC: the skipped 02:30 tries 00:30 UTC, where +2 is not
    // yet in force, so +1 gives 01:30 UTC. In autumn the repeated 02:30 tries +1 first, which
    // holds, and again gives 01:30 UTC.
    const auto offsetAt = [](const QDateTime& moment) { return moment.toLocalTime().offsetFromUtc(); };
    const QDateTime clock(local.Date, local.Time, Qt::UTC);
    const int offsetBefore = offsetAt(clock.addDays(-1)), offsetAfter = offsetAt(clock.addDays(1));
    return clock.addSecs(offsetAt(clock.addSecs(-offsetAfter)) == offsetAfter ? -offsetAfter : -offsetBefore);
}

QString FormatUtcStamp(const QDateTime& utc)
{
    // The "Z" is a literal, so the argument must already be in UTC.
    return utc.toString("yyyyMMdd'T'HHmmss'Z'");
}

QString ParseCoordinate(const QString& text, const QString& label, int limit)
{
    const auto degrees = ParseFloatAnyMark(text);
    if (!degrees || std::abs(*degrees) > limit)
        throw EArgumentError(Format("%s için -%d ile %d arasında bir sayı girin.", label, limit, limit));
    // At most eight decimals, with a dot, because a comma separates the two coordinates in the
    // payload.
    return FormatFloat("0.########", *degrees, u'.');
}

} // namespace

QString BuildUrlPayload(const QString& address)
{
    QString payload = address.trimmed();
    if (payload.isEmpty())
        throw EArgumentError("Web adresini girin.");
    RequireSingleLine(payload, "Web adresi");
    // Checked by hand, since QUrl's default tolerant parsing would accept a space.
    if (payload.contains(u' '))
        throw EArgumentError("Web adresinde boşluk kullanmayın.");
    if (!payload.contains("://"))
        payload.prepend("https://");

    const QUrl url(payload);
    if (!url.isValid() || url.host().isEmpty() || (url.scheme() != "http" && url.scheme() != "https"))
        throw EArgumentError("HTTP veya HTTPS web adresi girin.");
    // The text is returned as typed, not in the form QUrl would give it.
    return payload;
}

QString BuildMailtoPayload(const QString& address, const QString& subject, const QString& body)
{
    const QString link = "mailto:" + PercentEncode(ValidateEmail(address), true);
    RequireSingleLine(subject, "Konu");
    QStringList query;
    if (!subject.trimmed().isEmpty())
        query << "subject=" + PercentEncode(subject);
    // The body is not trimmed, and its breaks become "%0D%0A" after encoding.
    if (!body.isEmpty())
        query << "body=" + PercentEncode(WithLineBreaks(body, "\r\n"));
    return query.isEmpty() ? link : link + u'?' + query.join(u'&');
}

QString BuildTelPayload(const QString& phone)
{
    return "tel:" + NormalizePhone(phone);
}

QString BuildSmsPayload(const QString& phone, const QString& message)
{
    // The normalised number contains no colon, so the message can follow unescaped as the last
    // field.
    return Format("SMSTO:%s:%s", NormalizePhone(phone), message);
}

QString BuildVCardPayload(const QString& firstName, const QString& lastName, const QString& phone, const QString& email,
                          const QString& company)
{
    const QString first = VCardEscape(firstName), last = VCardEscape(lastName);
    // The trim drops the joining space when one of the names is empty.
    const QString fullName = (first + u' ' + last).trimmed();
    if (fullName.isEmpty())
        throw EArgumentError("Kişinin adını veya soyadını girin.");

    QStringList lines{"BEGIN:VCARD", "VERSION:3.0", Format("N:%s;%s;;;", last, first), "FN:" + fullName};
    if (!company.trimmed().isEmpty())
        lines << "ORG:" + VCardEscape(company);
    if (!phone.trimmed().isEmpty())
        lines << "TEL:" + NormalizePhone(phone);
    if (!email.trimmed().isEmpty())
        lines << "EMAIL:" + VCardEscape(ValidateEmail(email));
    return JoinLines(lines << "END:VCARD");
}

QString BuildEventPayload(const QString& title, const QString& place, TLocalTime start, TLocalTime end)
{
    if (title.trimmed().isEmpty())
        throw EArgumentError("Etkinlik başlığını girin.");
    const QDateTime utcStart = ToUtc(start), utcEnd = ToUtc(end);
    // Compared in UTC, so the order is right across a clock change too; an event of no length is
    // refused.
    if (utcStart >= utcEnd)
        throw EArgumentError("Etkinlik bitişi başlangıçtan sonra olmalı.");

    QStringList lines{"BEGIN:VEVENT", "SUMMARY:" + VCardEscape(title), "DTSTART:" + FormatUtcStamp(utcStart),
                      "DTEND:" + FormatUtcStamp(utcEnd)};
    if (!place.trimmed().isEmpty())
        lines << "LOCATION:" + VCardEscape(place);
    return JoinLines(lines << "END:VEVENT");
}

QString BuildGeoPayload(const QString& latitude, const QString& longitude)
{
    const QString north = ParseCoordinate(latitude, "Enlem", 90);
    const QString east = ParseCoordinate(longitude, "Boylam", 180);
    return Format("geo:%s,%s", north, east);
}

QString BuildWifiPayload(const QString& networkName, const QString& password, TWifiSecurity security, bool hidden)
{
    // The name is not trimmed, because spaces are a valid part of a network name.
    RequireSingleLine(networkName, "Ağ adı");
    if (networkName.isEmpty() || networkName.toUtf8().size() > MaxNetworkNameBytes)
        throw EArgumentError("Ağ adını (SSID) girin. Ağ adı en fazla 32 UTF-8 bayt olabilir.");

    // Indexed by TWifiSecurity, so the order must match that enumeration.
    constexpr const char* securityNames[] = {"WPA", "WEP", "nopass"};
    QString payload =
        Format("WIFI:T:%s;S:%s;", securityNames[static_cast<int>(security)], WifiEscape(networkName, true));
    if (security != TWifiSecurity::Open) {
        RequireSingleLine(password, "Wi-Fi parolası");
        if (password.isEmpty())
            throw EArgumentError("Ağ parolasını girin veya Parolasız ağ seçin.");
        // A raw key must stay unquoted for the reader to take its digits as bytes; any other
        // password of hexadecimal pairs is quoted.
        const bool rawKey = security == TWifiSecurity::Wep || password.size() == RawWpaKeyLength;
        payload += Format("P:%s;", WifiEscape(password, !rawKey));
    }
    // Every field ends with a semicolon and one more closes the payload: an open network "Cafe"
    // gives WIFI:T:nopass;S:"Cafe";; with quotes, as its letters are all hexadecimal.
    return payload + (hidden ? "H:true;;" : ";");
}
