/*
 * Builds the one shared mutex on the first call; C++ runs that initialization once even when
 * threads race.
 */
#include "engine/WorldLock.h"

namespace engine {

std::recursive_mutex& worldMutex() {
    static std::recursive_mutex m;
    return m;
}

}  // namespace engine
