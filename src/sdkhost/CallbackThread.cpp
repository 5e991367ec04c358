#include "sdkhost/CallbackThread.h"

#include <exception>

#include "engine/Log.h"
#include "engine/LoopWake.h"
#include "sdk/CallbackLock.h"

CallbackThread::CallbackThread() : thread_([this] { run(); }) {}

CallbackThread::~CallbackThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    idle_.notify_all();
    thread_.join();
}

void CallbackThread::deliver(std::function<void()> work) {
    {
        std::lock_guard lock(mutex_);
        work_.push_back(std::move(work));
    }
    wake_.notify_one();
}

bool CallbackThread::settle(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, timeout, [this] { return stopping_ || (work_.empty() && !busy_); });
}

void CallbackThread::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !work_.empty(); });
        if (stopping_) return;
        auto work = std::move(work_.front());
        work_.pop_front();
        busy_ = true;
        lock.unlock();
        try {
            std::unique_lock<std::recursive_mutex> world;
            // Later work waits behind this one, so the answers keep their order.
            for (bool logged = false; !VelkraSDK::lockWorldForCallback(world, stopping_); logged = true) {
                if (stopping_) return;
                if (!logged) engine::Log::warning("VelkraHost: a callback found the world lock taken for 50 ms; retrying");
            }
            work();
            engine::wakeLoop();  // what the answer changed shows now, not at the loop's idle beat
        } catch (const std::exception& e) {
            engine::Log::error(std::string("VelkraHost: a callback failed: ") + e.what());
        } catch (...) {
            engine::Log::error("VelkraHost: a callback failed");
        }
        lock.lock();
        busy_ = false;
        if (work_.empty()) idle_.notify_all();
    }
}
