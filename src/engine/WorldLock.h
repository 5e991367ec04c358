#pragma once
#include <mutex>

namespace engine {

// One lock over the game's shared state. The main thread holds it for the whole of each frame
// (App::tick) and for each console command; a callback arriving on another thread (the SDK's)
// holds it while its handler changes records. Recursive, so code already under it may take it.
std::recursive_mutex& worldMutex();

using WorldLock = std::lock_guard<std::recursive_mutex>;

}  // namespace engine
