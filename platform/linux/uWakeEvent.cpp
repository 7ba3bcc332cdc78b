#include "platform/uWakeEvent.h"

#include <condition_variable>
#include <mutex>

struct TWakeEvent::TState {
    std::mutex Mutex;
    std::condition_variable Changed;
    bool Signalled = false;
};

TWakeEvent::TWakeEvent() : FState(std::make_unique<TState>()) {}

TWakeEvent::~TWakeEvent() = default;

void TWakeEvent::Set()
{
    const std::lock_guard lock(FState->Mutex);
    FState->Signalled = true;
    FState->Changed.notify_one();
}

void TWakeEvent::Wait()
{
    std::unique_lock lock(FState->Mutex);
    FState->Changed.wait(lock, [this] { return FState->Signalled; });
    FState->Signalled = false;
}
