/*
 * Passes delivered work through a queue whose handler, run(), takes the world lock before calling
 * it. deliver() only queues, and settle() waits for the queue to go idle.
 */
#include "sdkhost/CallbackThread.h"

#include <exception>
#include <string>

#include "engine/Log.h"
#include "engine/LoopWake.h"
#include "sdk/CallbackLock.h"

CallbackThread::CallbackThread() : queue_([this](std::function<void()>& work) { run(work); }) {}

CallbackThread::~CallbackThread() { queue_.stop(); }

void CallbackThread::deliver(std::function<void()> work) { queue_.push(std::move(work)); }

bool CallbackThread::settle(std::chrono::milliseconds timeout) { return queue_.waitIdle(timeout); }

void CallbackThread::run(std::function<void()>& work) {
    try {
        // Declared outside the loop so that the lock, once taken, is held through work(), and is
        // released before a catch block logs.
        std::unique_lock<std::recursive_mutex> world;
        // Later work waits behind this one, so the answers keep their order.
        for (bool logged = false; !VelkraSDK::lockWorldForCallback(world, queue_.stopping()); logged = true) {
            // A stop during the wait drops this work; otherwise the loop retries without limit and
            // warns only the first time.
            if (queue_.stopping()) return;
            if (!logged)
                engine::Log::warning("VelkraHost: a callback found the world lock taken for " +
                                     std::to_string(VelkraSDK::kCallbackLockWait.count()) + " ms; retrying");
        }
        work();
        engine::wakeLoop();  // what the answer changed shows now, not at the loop's idle beat
    } catch (const std::exception& e) {
        engine::Log::error(std::string("VelkraHost: a callback failed: ") + e.what());
    } catch (...) {
        engine::Log::error("VelkraHost: a callback failed");
    }
}
