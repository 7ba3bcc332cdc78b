#include "platform/uPointer.h"

std::optional<bool> PrimaryButtonDown()
{
    return std::nullopt;
}
