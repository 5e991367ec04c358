#include "backend/sdl/Window.h"

#include <algorithm>

namespace backend {
namespace {

// Keeps the portrait shape but never opens taller than the display's usable area.
void fitDisplay(int& w, int& h) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) return;
    const int maxH = usable.h * 9 / 10;
    if (h > maxH) {
        w = std::max(1, w * maxH / h);
        h = maxH;
    }
}

}  // namespace

std::unique_ptr<Window> Window::open(const WindowConfig& config, std::string& error) {
    int w = config.width, h = config.height;
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.hidden) {
        flags |= SDL_WINDOW_HIDDEN;
    } else {
        flags |= SDL_WINDOW_RESIZABLE;
        fitDisplay(w, h);
    }
    auto win = std::unique_ptr<Window>(new Window());
    win->window_ = SDL_CreateWindow("Twofold", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!win->window_) {
        error = SDL_GetError();
        return nullptr;
    }
    if (!config.hidden) SDL_SetWindowMinimumSize(win->window_, 180, 320);
    const Uint32 vsync = config.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    win->renderer_ = SDL_CreateRenderer(win->window_, -1, SDL_RENDERER_ACCELERATED | vsync);
    if (!win->renderer_) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // no GPU: no GL texture behind the window either
        win->renderer_ = SDL_CreateRenderer(win->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!win->renderer_) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(win->renderer_, &info) == 0) win->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    SDL_SetRenderDrawBlendMode(win->renderer_, SDL_BLENDMODE_BLEND);
    return win;
}

Window::~Window() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

std::string Window::rendererName() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "unknown";
}

Letterbox Window::letterbox() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return Letterbox::fit(w, h);
}

float Window::pixelsPerPoint() const {
    int pw = 0, ph = 0, w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    SDL_GetWindowSize(window_, &w, &h);
    return w > 0 ? float(pw) / float(w) : 1.f;
}

SDL_Surface* Window::readPixels() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    if (!s) return nullptr;
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, s->pixels, s->pitch) != 0) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

}  // namespace backend
