#include "sdkhost/CallbackThread.h"

#include <exception>

#include "engine/Log.h"
#include "engine/LoopWake.h"
#include "engine/WorldLock.h"

// The browser's variant: no thread is started; the queue is run by settle() on the main loop,
// between frames, so callbacks still never overlap a frame.

CallbackThread::CallbackThread()
    : queue_([this](std::function<void()>& work) { run(work); }, engine::WorkerQueue<std::function<void()>>::Threadless::Hold) {}

CallbackThread::~CallbackThread() { queue_.stop(); }

void CallbackThread::deliver(std::function<void()> work) {
    queue_.push(std::move(work));
    engine::wakeLoop();  // the main loop's next pass runs it now, not at the loop's idle beat
}

bool CallbackThread::settle(std::chrono::milliseconds) {
    // Work delivered by the work that runs here runs in the same pass, as it would on the thread.
    queue_.runHeld();
    return true;
}

void CallbackThread::run(std::function<void()>& work) {
    try {
        engine::WorldLock world(engine::worldMutex());
        work();
    } catch (const std::exception& e) {
        engine::Log::error(std::string("VelkraHost: a callback failed: ") + e.what());
    } catch (...) {
        engine::Log::error("VelkraHost: a callback failed");
    }
}
