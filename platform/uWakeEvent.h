#pragma once

#include <memory>

/// An auto-reset event for one waiting thread. The wait dispatches that thread's window messages, so that a thread
/// idling in an apartment still serves the calls that servers make into it.
class TWakeEvent {
public:
    TWakeEvent();
    ~TWakeEvent();

    void Set();
    void Wait();

private:
    struct TState;
    std::unique_ptr<TState> FState;
};
