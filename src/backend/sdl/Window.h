#pragma once
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/render/Letterbox.h"
#include "backend/sdl/RendererChoice.h"

namespace backend {

struct WindowConfig {
    int width = 540, height = 960;  // points; shrunk to fit the display's usable area
    bool hidden = false;            // screenshots
    bool vsync = true;
    RendererChoice renderer = RendererChoice::Auto;
};

// The game's window and its renderer: resizable, portrait, high-DPI aware.
class Window {
public:
    static std::unique_ptr<Window> open(const WindowConfig& config, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    bool vsync() const { return vsync_; }
    std::string rendererName() const;
    // Why this renderer was taken, for the log ("no GPU device", "OpenGL here is llvmpipe ...").
    const std::string& rendererReason() const { return reason_; }

    // The canvas's place in the renderer's pixels, for its current size.
    Letterbox letterbox() const;
    // Window points (mouse positions) to renderer pixels.
    float pixelsPerPoint() const;
    // The drawn frame as a 24-bit surface (before it is presented); nullptr with SDL's error set.
    SDL_Surface* readPixels() const;
    // Shows the drawn frame. With the software renderer only `drawn` (the parts of the output drawn
    // anew) is sent to the screen, rather than the whole window's pixels every frame.
    void present(const std::vector<SDL_Rect>& drawn);

private:
    Window() = default;
    bool create(const WindowConfig& config, int w, int h, std::string& error);
    void destroy();
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
    bool software_ = false;
    std::string reason_;
};

}  // namespace backend
