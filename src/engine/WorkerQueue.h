#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define TWOFOLD_NO_THREADS 1
#endif

namespace engine {

// Jobs run in order on one thread of their own, started by the first job. The queue's mutex also
// guards what the owner shares with the thread (the work it finished). In a build without threads
// (the browser's) no thread is started: a job runs at once in the caller, or, with Threadless::Hold,
// waits for runHeld().
template <typename Job>
class WorkerQueue {
public:
    enum class Threadless { RunAtOnce, Hold };
    // run: called for each job, on the thread, without the mutex.
    explicit WorkerQueue(std::function<void(Job&)> run, Threadless threadless = Threadless::RunAtOnce)
        : run_(std::move(run)), threadless_(threadless) {}
    ~WorkerQueue() { stop(); }
    WorkerQueue(const WorkerQueue&) = delete;
    WorkerQueue& operator=(const WorkerQueue&) = delete;

    void push(Job job) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
            jobs_.push_back(std::move(job));
#ifndef TWOFOLD_NO_THREADS
            if (!thread_.joinable()) thread_ = std::thread([this] { work(); });
#endif
        }
#ifdef TWOFOLD_NO_THREADS
        if (threadless_ == Threadless::RunAtOnce) runHeld();
#else
        wake_.notify_one();
#endif
    }

    // The waiting jobs, and the ones they push, run in the caller (a build without threads).
    void runHeld() {
        for (;;) {
            Job job;
            {
                std::lock_guard lock(mutex_);
                if (stopping_ || jobs_.empty()) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            run_(job);
        }
    }

    // Waits until every job pushed so far, and every job they pushed, has run (or the queue stops);
    // false when the timeout passed first.
    bool waitIdle(std::chrono::duration<double> timeout) {
        std::unique_lock lock(mutex_);
        return idle_.wait_for(lock, timeout, [this] { return stopping_ || (jobs_.empty() && !busy_); });
    }

    // Drops the waiting jobs and ends the thread once its job in hand is done. Once stopped, the
    // queue takes no more jobs.
    void stop() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            jobs_.clear();
        }
        wake_.notify_all();
        idle_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

    std::mutex& mutex() { return mutex_; }
    // The jobs not started yet, for the owner to update or drop (the mutex held).
    std::deque<Job>& waiting() { return jobs_; }
    // Set by stop(): a job that waits for something else can give up.
    const std::atomic<bool>& stopping() const { return stopping_; }

private:
    void work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            Job job = std::move(jobs_.front());
            jobs_.pop_front();
            busy_ = true;
            lock.unlock();
            run_(job);
            lock.lock();
            busy_ = false;
            if (jobs_.empty()) idle_.notify_all();
        }
    }

    std::function<void(Job&)> run_;
    Threadless threadless_;
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace engine
