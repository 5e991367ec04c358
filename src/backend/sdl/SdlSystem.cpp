#include "backend/sdl/SdlSystem.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <string>

namespace backend {

std::unique_ptr<SdlSystem> SdlSystem::start(bool offscreen, std::string& error) {
    if (offscreen) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
    }
    // SDL would back a software renderer's window with an OpenGL texture, loading a GL driver
    // (tens of megabytes) to copy one picture a frame.
    if (const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER); driver && std::string(driver) == "software")
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_APP_NAME, "Twofold");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // With no display SDL falls back to a driver that draws nowhere; that is a window only when asked for.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (!offscreen && (driver == "offscreen" || driver == "dummy") &&
        (!requested || std::string(requested).find(driver) == std::string::npos)) {
        error = "no video device; only SDL's " + driver + " driver started";
        SDL_Quit();
        return nullptr;
    }
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        error = std::string("SDL_image cannot read PNG: ") + IMG_GetError();
        SDL_Quit();
        return nullptr;
    }
    if (TTF_Init() != 0) {
        error = std::string("SDL_ttf: ") + TTF_GetError();
        IMG_Quit();
        SDL_Quit();
        return nullptr;
    }
    return std::unique_ptr<SdlSystem>(new SdlSystem());
}

SdlSystem::~SdlSystem() {
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}

}  // namespace backend
