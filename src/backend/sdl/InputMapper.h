#pragma once
#include <SDL.h>

#include <map>

namespace engine {
class App;
}

namespace backend {

class Window;

// Turns SDL's events into the engine's: mouse and touch into pointers in canvas coordinates (the
// letterbox undone; a press in the bars outside the canvas is dropped), the mouse wheel into wheel
// notches at the mouse, Escape and the Android back key into the back key, typed text into the focused
// text input, window focus into the components' focus moment. Closing the window ends the loop.
class InputMapper {
public:
    InputMapper(engine::App& app, const Window& window) : app_(app), window_(window) {}

    void handle(const SDL_Event& event);
    // Starts SDL's text input while a text input has the focus, stops it otherwise.
    void syncTextInput();
    bool closed() const { return closed_; }

private:
    int fingerPointer(SDL_FingerID finger, bool release);

    engine::App& app_;
    const Window& window_;
    std::map<SDL_FingerID, int> fingers_;
    bool closed_ = false;
};

}  // namespace backend
