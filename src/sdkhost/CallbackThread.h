#pragma once
#include <chrono>
#include <functional>

#include "engine/WorkerQueue.h"

// The stand-in's own thread, on which every SDK callback arrives, as the real SDK's would. Each
// callback runs under the engine's world lock, so it never overlaps a frame of the main thread.
// The browser build has no threads: there (web/CallbackThread.cpp) the work waits in the queue and
// settle(), called by the main loop before each frame, runs it.
class CallbackThread {
public:
    CallbackThread();
    ~CallbackThread();
    CallbackThread(const CallbackThread&) = delete;
    CallbackThread& operator=(const CallbackThread&) = delete;

    // Runs the work on the thread as soon as it can take the world lock. Work still waiting when the
    // thread is destroyed is dropped.
    void deliver(std::function<void()> work);
    // Waits until everything delivered so far (and what it delivered in turn) has run. The caller
    // must not hold the world lock; false when the timeout passed first.
    bool settle(std::chrono::milliseconds timeout = std::chrono::seconds(5));

private:
    // Runs one callback under the world lock, logging what it throws.
    void run(std::function<void()>& work);

    engine::WorkerQueue<std::function<void()>> queue_;
};
