/*
 * Takes the engine's world lock by repeated short tries, so the waiting thread can notice a stop
 * request or its deadline between them.
 */
#include "sdk/CallbackLock.h"

#include <thread>

#include "engine/WorldLock.h"

namespace VelkraSDK {

bool lockWorldForCallback(std::unique_lock<std::recursive_mutex>& world, const std::atomic<bool>& stopping,
                          std::chrono::milliseconds wait) {
    world = std::unique_lock(engine::worldMutex(), std::defer_lock);
    const auto end = std::chrono::steady_clock::now() + wait;
    // The lock is tried first, so a free one is taken even with a zero wait.
    while (!world.try_lock()) {
        if (stopping || std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

}  // namespace VelkraSDK
