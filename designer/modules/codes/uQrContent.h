#pragma once

#include <QDateTime>
#include <QString>

// The payloads that phones recognise in a QR code. Every builder raises EArgumentError for a field that it refuses.

/// In the order of the window's list.
enum class TWifiSecurity { Wpa, Wep, Open };

/// What the clock shows in the computer's time zone.
struct TLocalTime {
    QDate Date;
    QTime Time;
};

QString BuildUrlPayload(const QString& address);
QString BuildMailtoPayload(const QString& address, const QString& subject, const QString& body);
QString BuildTelPayload(const QString& phone);
QString BuildSmsPayload(const QString& phone, const QString& message);
QString BuildVCardPayload(const QString& firstName, const QString& lastName, const QString& phone, const QString& email,
                          const QString& company);
QString BuildEventPayload(const QString& title, const QString& place, TLocalTime start, TLocalTime end);
QString BuildGeoPayload(const QString& latitude, const QString& longitude);
QString BuildWifiPayload(const QString& networkName, const QString& password, TWifiSecurity security, bool hidden);
