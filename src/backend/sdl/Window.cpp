/*
 * Opens the window, settles which SDL renderer draws into it, and then shows frames or reads them
 * back. open() makes a hidden window, tries a GPU renderer if the configuration and the machine
 * call for one, and falls to SDL's software renderer whenever none is held after that. The window
 * is shown only once this is settled, because the choice can replace it. The reason text is
 * gathered along the way, and the software flag set at the end decides how present() sends a
 * frame.
 */
#include "backend/sdl/Window.h"

#include "backend/software/BitmapTexture.h"

#include <algorithm>
#include <string>

namespace backend {
namespace {

// Keeps the portrait shape but never opens taller than the display's usable area.
void fitDisplay(int& w, int& h) {
    // If the display cannot be asked, the size stays as given. With 1000 usable, maxH is 900 and
    // 540 x 960 becomes 506 x 900.
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) return;
    const int maxH = usable.h * 9 / 10;
    if (h > maxH) {
        w = std::max(1, w * maxH / h);
        h = maxH;
    }
}

// The OpenGL renderer string of a GL-backed SDL renderer (its context is current once made);
// empty for other renderers.
std::string glRendererOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    // A prefix test, so the OpenGL ES renderers, whose names also start with "opengl", count too.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string(info.name).rfind("opengl", 0) != 0) return "";
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

bool softwareHinted() {
    // SDL_GetHint also sees the environment variable SDL_RENDER_DRIVER, so a user can force
    // software this way.
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return driver && std::string(driver) == "software";
}

}  // namespace

bool Window::create(const WindowConfig& config, int w, int h, std::string& error) {
    // Shown once its renderer is chosen: taking software OpenGL back means a new window.
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    if (!config.hidden) flags |= SDL_WINDOW_RESIZABLE;
    window_ = SDL_CreateWindow("Twofold", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        error = SDL_GetError();
        return false;
    }
    if (!config.hidden) SDL_SetWindowMinimumSize(window_, 180, 320);
    return true;
}

// The renderer goes before the window it draws to. The pointers are cleared because open() may
// call create() again afterwards, and the destructor runs this once more.
void Window::destroy() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    window_ = nullptr;
}

std::unique_ptr<Window> Window::open(const WindowConfig& config, std::string& error) {
    int w = config.width, h = config.height;
    if (!config.hidden) fitDisplay(w, h);
    auto win = std::unique_ptr<Window>(new Window());
    if (!win->create(config, w, h, error)) return nullptr;

    const std::string video = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    bool gpu = false;
    switch (config.renderer) {
        case RendererChoice::Software: win->reason_ = "asked for"; break;
        case RendererChoice::Gpu: gpu = true, win->reason_ = "asked for"; break;
        case RendererChoice::Auto:
            // The first reason that holds wins, and the GPU is tried only when none does.
            if (softwareHinted()) win->reason_ = "SDL_RENDER_DRIVER=software";
            else if (video == "offscreen" || video == "dummy") win->reason_ = "no display";
            else if (!hasGpuDevice()) win->reason_ = "no GPU device";
            else gpu = true, win->reason_ = "a GPU is there";
            break;
    }
    // A failure to make the GPU renderer does not end open(): renderer_ stays null and the
    // software branch below takes over, even when the GPU was asked for.
    if (gpu) {
        const Uint32 vsync = config.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
        win->renderer_ = SDL_CreateRenderer(win->window_, -1, SDL_RENDERER_ACCELERATED | vsync);
        const std::string gl = win->renderer_ ? glRendererOf(win->renderer_) : "";
        if (!win->renderer_) {
            win->reason_ = std::string("no GPU renderer (") + SDL_GetError() + ")";
        } else if (!gl.empty() && isSoftwareRasteriser(gl) && config.renderer == RendererChoice::Auto) {
            // The window has a GL context now: a software renderer needs a window of its own.
            win->reason_ = "OpenGL here is " + gl + ", rasterised on the CPU";
            // Clearing renderer_ here is what leads on to the software branch. Only Auto gives the
            // renderer up; an explicit Gpu choice keeps OpenGL even when it is rasterised on the
            // CPU.
            win->destroy();
            if (!win->create(config, w, h, error)) return nullptr;
        } else if (!gl.empty()) {
            win->reason_ += ", OpenGL on " + gl;
        }
    }
    if (!win->renderer_) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // no GL texture behind the window either
        win->renderer_ = SDL_CreateRenderer(win->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!win->renderer_) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info;
    // Taken from the renderer itself, since the software one is made without asking for vsync,
    // whatever the configuration says.
    if (SDL_GetRendererInfo(win->renderer_, &info) == 0) win->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    win->software_ = isSoftwareRenderer(win->renderer_);
    SDL_SetRenderDrawBlendMode(win->renderer_, SDL_BLENDMODE_BLEND);
    if (!config.hidden) SDL_ShowWindow(win->window_);
    return win;
}

Window::~Window() { destroy(); }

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
    // A 540 point window with 1080 pixels of output gives 2. Only widths are compared, and a
    // window without width counts as 1.
    return w > 0 ? float(pw) / float(w) : 1.f;
}

void Window::present(const std::vector<SDL_Rect>& drawn) {
    // The software renderer's present sends the whole window surface; its queued draws are done
    // first either way.
    if (software_ && SDL_RenderFlush(renderer_) == 0 &&
        (drawn.empty() || SDL_UpdateWindowSurfaceRects(window_, drawn.data(), int(drawn.size())) == 0))
        return;
    // Reached by GPU renderers, and by the software one when the flush or the partial update
    // fails. An empty list with the software renderer returns above, with nothing sent to the
    // screen.
    SDL_RenderPresent(renderer_);
}

// The caller owns the surface and frees it.
SDL_Surface* Window::readPixels() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    if (!s) return nullptr;
    // The surface's own pitch is passed because rows of 3-byte pixels may be padded.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, s->pixels, s->pitch) != 0) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

}  // namespace backend
