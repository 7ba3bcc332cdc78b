#pragma once

#include "designer/geometry/uNestModels.h"

#include <QJsonObject>

// Reading what the bridge script sends. Whatever is missing or of another type raises "Illustrator geçersiz veri
// döndürdü.".

QJsonObject ParseJsonObject(const QString& text);
/// The object of a reply; one that reports an error raises that error.
QJsonObject ParseBridgeReply(const QString& text);

QString JsonText(const QJsonValue& value);
int JsonCount(const QJsonValue& value);

/// The bridge speaks points.
inline constexpr double MillimetresPerPoint = 25.4 / 72;

/// One part for each selected item of a snapshot. A geometry error is raised behind the item's name.
std::vector<TNestPart> PartsFromSnapshot(const QJsonObject& snapshot, double tolerance, const TNestCancel& cancel);
