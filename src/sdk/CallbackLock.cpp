#include "sdk/CallbackLock.h"

#include <chrono>
#include <thread>

#include "engine/WorldLock.h"

namespace VelkraSDK {

bool lockWorldForCallback(std::unique_lock<std::recursive_mutex>& world, const std::atomic<bool>& stopping) {
    world = std::unique_lock(engine::worldMutex(), std::defer_lock);
    while (!world.try_lock()) {
        if (stopping) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

}  // namespace VelkraSDK
