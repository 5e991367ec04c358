/*
 * Draws the scene twice and copies each result into a Frame, the second time with its texts' alpha
 * at 0. The world lock is held across both draws, so code that takes the same lock cannot change
 * the scene between them.
 */
#include "app/review/CaptureFrames.h"

#include <SDL.h>

#include <cstring>
#include <vector>

#include "backend/render/SceneRenderer.h"
#include "backend/sdl/Window.h"
#include "engine/Graphic.h"
#include "engine/Scene.h"
#include "engine/WorldLock.h"

namespace app::review {
namespace {

bool readFrame(backend::Window& window, Frame& frame, std::string& error) {
    SDL_Surface* s = window.readPixels();
    if (!s) {
        error = std::string("cannot read the drawn frame: ") + SDL_GetError();
        return false;
    }
    frame.width = s->w, frame.height = s->h;
    frame.rgb.resize(std::size_t(s->w) * std::size_t(s->h) * 3);
    // Rows are copied one at a time because a surface's pitch can exceed width * 3 bytes, while
    // Frame::at counts on rows without gaps.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(frame.rgb.data() + std::size_t(y) * std::size_t(s->w) * 3, static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch,
                    std::size_t(s->w) * 3);
    SDL_FreeSurface(s);
    return true;
}

}  // namespace

bool captureFrames(engine::Scene& scene, backend::Window& window, backend::SceneRenderer& renderer, Frame& shown,
                   Frame& bare, std::string& error) {
    engine::WorldLock lock(engine::worldMutex());
    renderer.draw(scene, window.letterbox());
    if (!readFrame(window, shown, error)) return false;
    std::vector<engine::Text*> texts;
    scene.root()->getComponentsInChildren(texts);
    std::vector<float> alphas;
    for (auto* t : texts) alphas.push_back(t->color.a), t->color.a = 0;
    renderer.draw(scene, window.letterbox());
    // The alphas go back before the second read, so a failed read still leaves the texts as they
    // were.
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i]->color.a = alphas[i];
    return readFrame(window, bare, error);
}

}  // namespace app::review
