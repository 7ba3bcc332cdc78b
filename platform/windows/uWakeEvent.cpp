#include "platform/uWakeEvent.h"

#include "platform/windows/uWin32.h"

struct TWakeEvent::TState {
    THandle Event{CreateEventW(nullptr, FALSE, FALSE, nullptr)};
};

TWakeEvent::TWakeEvent() : FState(std::make_unique<TState>())
{
    if (!FState->Event)
        RaiseSystemError();
}

TWakeEvent::~TWakeEvent() = default;

void TWakeEvent::Set()
{
    SetEvent(FState->Event.get());
}

void TWakeEvent::Wait()
{
    const HANDLE event = FState->Event.get();
    constexpr DWORD inputArrived = WAIT_OBJECT_0 + 1;
    do {
        for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    } while (MsgWaitForMultipleObjects(1, &event, FALSE, INFINITE, QS_ALLINPUT) == inputArrived);
}
