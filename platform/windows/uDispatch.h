#pragma once

#include "platform/uAutomation.h"

#include <windows.h>

#include <oaidl.h>
#include <wrl/client.h>

template <class T>
using TComPtr = Microsoft::WRL::ComPtr<T>;

/// Raises EAutomationError with the system's text when the result code is a failure.
void CheckResult(HRESULT result);

/// The object as a value whose members are called through IDispatch.
TVariant ObjectValue(IUnknown* object);
