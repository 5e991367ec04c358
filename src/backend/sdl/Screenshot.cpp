/*
 * Draws the scene, reads the frame back and writes it out as a PNG, freeing the surface on the way
 * out.
 */
#include "backend/sdl/Screenshot.h"

#include <SDL_image.h>

#include "backend/render/SceneRenderer.h"
#include "backend/sdl/Window.h"
#include "engine/WorldLock.h"

namespace backend {

bool saveScreenshot(engine::Scene& scene, Window& window, SceneRenderer& renderer, const std::filesystem::path& file,
                    std::string& error) {
    SDL_Surface* pixels = nullptr;
    {
        // Held over drawing and reading, since the renderer's list points at the scene's nodes;
        // the slower PNG encoding runs after it is released.
        engine::WorldLock lock(engine::worldMutex());
        renderer.draw(scene, window.letterbox());
        pixels = window.readPixels();
    }
    if (!pixels) {
        error = std::string("cannot read the drawn frame: ") + SDL_GetError();
        return false;
    }
    const bool saved = IMG_SavePNG(pixels, file.string().c_str()) == 0;
    if (!saved) error = "cannot write " + file.string() + ": " + IMG_GetError();
    SDL_FreeSurface(pixels);
    return saved;
}

}  // namespace backend
