/*
 * Queues callbacks and runs them under the world lock on whichever thread gets it. run() adds its
 * work at the back and tries drain(), which works from the front; if the lock stays taken, retry()
 * goes on trying on its own thread. mutex_ guards the queue and is released while work runs, and
 * changed_ wakes both the retry thread and settle().
 */
#include "sdkjni/OrderedCallbacks.h"

#include <exception>

#include "engine/Log.h"
#include "engine/LoopWake.h"
#include "sdk/CallbackLock.h"

namespace sdkjni {

OrderedCallbacks::~OrderedCallbacks() {
    // Comes first because it makes a retry that waits for the world lock give up, which the join
    // below depends on.
    close();
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (retrier_.joinable()) retrier_.join();
}

void OrderedCallbacks::run(std::function<void()> work) {
    {
        std::lock_guard lock(mutex_);
        if (closed_) return;
        queue_.push_back(std::move(work));
    }
    if (drain(VelkraSDK::kCallbackLockWait)) return;
    std::lock_guard lock(mutex_);
    // Another thread may have emptied the queue since the failed drain; then nothing is left to
    // defer.
    if (closed_ || queue_.empty()) return;
    ++deferred_;
    engine::Log::warning("JNI: a callback found the world lock taken for " +
                         std::to_string(VelkraSDK::kCallbackLockWait.count()) + " ms; it runs later, in order");
    retrying_ = true;
    if (!retrier_.joinable()) retrier_ = std::thread([this] { retry(); });
    changed_.notify_all();
}

bool OrderedCallbacks::drain(std::chrono::milliseconds wait) {
    std::unique_lock<std::recursive_mutex> world;
    if (!VelkraSDK::lockWorldForCallback(world, closed_, wait)) return false;
    std::unique_lock lock(mutex_);
    bool ran = false;
    while (!queue_.empty() && !closed_) {
        auto work = std::move(queue_.front());
        queue_.pop_front();
        // Raised before the unlock, so settle() cannot take an empty queue for a finished one
        // while the last work still runs.
        ++running_;
        lock.unlock();
        // Nothing may unwind into the Java VM, nor end the retry thread.
        try {
            work();
        } catch (const std::exception& e) {
            engine::Log::error(std::string("JNI: a callback failed: ") + e.what());
        } catch (...) {
            engine::Log::error("JNI: a callback failed");
        }
        ran = true;
        lock.lock();
        --running_;
    }
    retrying_ = false;
    changed_.notify_all();
    lock.unlock();
    if (ran) engine::wakeLoop();  // what the answers changed shows now, not at the loop's idle beat
    return true;
}

void OrderedCallbacks::retry() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || (retrying_ && !closed_); });
        if (stopping_) return;
        // drain() locks mutex_ itself, and one thread must not lock a std::mutex twice.
        lock.unlock();
        while (!drain(VelkraSDK::kCallbackLockWait) && !closed_) {
        }
        lock.lock();
    }
}

void OrderedCallbacks::close() {
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        retrying_ = false;
        dropped.swap(queue_);
    }
    changed_.notify_all();
    // What the dropped work holds (listeners) goes here, outside the queue's lock.
}

void OrderedCallbacks::open() {
    std::lock_guard lock(mutex_);
    // Needs no notify: close() emptied the queue and cleared retrying_, so the retry thread has
    // nothing to do until run() defers a callback again.
    closed_ = false;
}

bool OrderedCallbacks::settle(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [this] { return closed_ || (queue_.empty() && running_ == 0); });
}

int OrderedCallbacks::deferred() const {
    std::lock_guard lock(mutex_);
    return deferred_;
}

}  // namespace sdkjni
