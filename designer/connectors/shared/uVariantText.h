/*
 * Converts between the text of automation variants and QString, through UTF-8 strings.
 */
#pragma once

#include "platform/uAutomation.h"

#include <QString>

inline QString TextOf(const TVariant& value)
{
    return QString::fromStdString(value.AsText());
}

inline TVariant TextValue(const QString& text)
{
    return text.toStdString();
}
