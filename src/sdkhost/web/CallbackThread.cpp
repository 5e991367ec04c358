#include "sdkhost/CallbackThread.h"

#include <exception>

#include "engine/Log.h"
#include "engine/WorldLock.h"

// The browser's variant: no thread is started; the queue is run by settle() on the main loop,
// between frames, so callbacks still never overlap a frame.

CallbackThread::CallbackThread() = default;

CallbackThread::~CallbackThread() { stopping_ = true; }

void CallbackThread::deliver(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    work_.push_back(std::move(work));
}

bool CallbackThread::settle(std::chrono::milliseconds) {
    // Work delivered by the work that runs here runs in the same pass, as it would on the thread.
    for (;;) {
        std::function<void()> work;
        {
            std::lock_guard lock(mutex_);
            if (stopping_ || work_.empty()) return true;
            work = std::move(work_.front());
            work_.pop_front();
        }
        try {
            engine::WorldLock world(engine::worldMutex());
            work();
        } catch (const std::exception& e) {
            engine::Log::error(std::string("VelkraHost: a callback failed: ") + e.what());
        } catch (...) {
            engine::Log::error("VelkraHost: a callback failed");
        }
    }
}
