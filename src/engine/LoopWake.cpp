/*
 * Holds the waker in an atomic, loaded once per wake so the pointer tested is the one called.
 */
#include "engine/LoopWake.h"

#include <atomic>

namespace engine {
namespace {

std::atomic<LoopWaker> waker{nullptr};

}  // namespace

void setLoopWaker(LoopWaker w) { waker.store(w); }

void wakeLoop() {
    if (const LoopWaker w = waker.load()) w();
}

}  // namespace engine
