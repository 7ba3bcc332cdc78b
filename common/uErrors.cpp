/*
 * Turns an exception into user text; a length error counts as exhausted memory.
 */
#include "common/uErrors.h"

#include <new>

QString ErrorMessage(const std::exception& error)
{
    if (dynamic_cast<const std::bad_alloc*>(&error) || dynamic_cast<const std::length_error*>(&error))
        return "İşlem için yeterli bellek yok.";
    return QString::fromUtf8(error.what());
}
