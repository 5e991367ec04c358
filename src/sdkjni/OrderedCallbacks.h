#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace sdkjni {

// Runs the SDK's callbacks under the engine's world lock in the order they arrive, never keeping
// the SDK's thread (its own, or Android's UI thread) waiting for long: a callback that cannot take
// the lock within VelkraSDK::kCallbackLockWait is logged and left queued, and every later one
// queues behind it. Whoever next holds the lock runs the queue from its front: the next callback
// to arrive, or this queue's own thread, which retries until the lock comes free.
class OrderedCallbacks {
public:
    OrderedCallbacks() = default;
    // Stops the retry thread; what still waits is dropped.
    ~OrderedCallbacks();
    OrderedCallbacks(const OrderedCallbacks&) = delete;
    OrderedCallbacks& operator=(const OrderedCallbacks&) = delete;

    // From any thread. `work` runs under the world lock, here or later; never after close().
    void run(std::function<void()> work);
    // Drops what waits, and from now on every callback; one waiting for the lock gives up.
    void close();
    void open();
    bool closed() const { return closed_; }
    // Waits until nothing waits or runs; false when the timeout passed first.
    bool settle(std::chrono::milliseconds timeout);
    // Callbacks that have had to wait for a retry (the `jni` console command's `deferred`).
    int deferred() const;

private:
    // Runs the queue from its front while this thread holds the world lock; false when it could
    // not take it within `wait`.
    bool drain(std::chrono::milliseconds wait);
    void retry();

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> queue_;
    int running_ = 0;
    int deferred_ = 0;
    bool retrying_ = false;  // the queue's front waits for the retry thread
    std::atomic<bool> closed_{false};
    bool stopping_ = false;  // the queue is being destroyed: the retry thread ends
    std::thread retrier_;  // started at the first callback that has to wait
};

}  // namespace sdkjni
