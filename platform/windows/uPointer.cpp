#include "platform/uPointer.h"

#include <windows.h>

std::optional<bool> PrimaryButtonDown()
{
    return GetAsyncKeyState(GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON) < 0;
}
