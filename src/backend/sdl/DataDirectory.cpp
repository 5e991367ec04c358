/*
 * Copies SDL's preference path into a filesystem path, then frees the string SDL allocated.
 */
#include "backend/sdl/DataDirectory.h"

#include <SDL.h>

namespace backend {

std::filesystem::path preferenceDataDir() {
    char* path = SDL_GetPrefPath("", "twofold");
    if (!path) return {};
    std::filesystem::path dir(path);
    SDL_free(path);
    return dir;
}

}  // namespace backend
