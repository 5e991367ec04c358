/*
 * Translates SDL events into pointer, wheel, key and text calls on the scene's input, and focus
 * changes into calls on the app. Positions are first brought to output pixels, by one route for
 * the mouse and another for touch, then through the letterbox to canvas units. Fingers stay in a
 * map until they lift, so a touch holds one pointer id throughout. syncTextInput works apart from
 * the events and follows the focused field.
 */
#include "backend/sdl/InputMapper.h"

#include <algorithm>

#include "backend/sdl/Window.h"
#include "engine/App.h"
#include "engine/Input.h"
#include "engine/Scene.h"

namespace backend {
namespace {

// Fingers count from 1, so the mouse never shares an id with a touch.
constexpr int kMousePointer = 0;

// A press in the letterbox bars belongs to nothing on the canvas, so it is dropped; moves and
// releases still go through, to end a press that began inside.
bool onCanvas(engine::Vec2 canvas) {
    return canvas.x >= 0 && canvas.y >= 0 && canvas.x <= engine::Scene::kCanvasWidth && canvas.y <= engine::Scene::kCanvasHeight;
}

}  // namespace

// With fingers on 1 and 2, lifting the first frees 1, and the next new finger gets 1, not 3. On
// release the id is still returned after its entry is gone, so the caller can end that pointer.
int InputMapper::fingerPointer(SDL_FingerID finger, bool release) {
    auto it = fingers_.find(finger);
    if (it == fingers_.end()) {
        // Pointer ids 1, 2, ... for fingers, reusing the lowest free one.
        int id = 1;
        while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; })) ++id;
        it = fingers_.emplace(finger, id).first;
    }
    const int id = it->second;
    if (release) fingers_.erase(it);
    return id;
}

void InputMapper::handle(const SDL_Event& e) {
    engine::Input& input = app_.scene().input();
    const Letterbox box = window_.letterbox();
    const float ppp = window_.pixelsPerPoint();
    // Mouse positions come in window points: at 2 pixels per point, (100, 50) is pixel (200, 100).
    const auto fromPoints = [&](float x, float y) { return box.pixelToCanvas({x * ppp, y * ppp}); };
    // Touch positions come as fractions of the window: 0.5 across 1080 pixels is pixel 540.
    const auto fromTouch = [&](float x, float y) {
        return box.pixelToCanvas({x * float(box.pixelWidth), y * float(box.pixelHeight)});
    };
    switch (e.type) {
        case SDL_QUIT: closed_ = true; break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive on their own below; SDL's mouse copies of them are dropped.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (e.type == SDL_MOUSEBUTTONUP) input.pointerUp(kMousePointer, fromPoints(float(e.button.x), float(e.button.y)));
            else if (const auto at = fromPoints(float(e.button.x), float(e.button.y)); onCanvas(at)) input.pointerDown(kMousePointer, at);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                input.pointerMove(kMousePointer, fromPoints(float(e.motion.x), float(e.motion.y)));
            break;
        case SDL_MOUSEWHEEL: {
            // A flipped wheel (natural scrolling) reports both axes reversed; the sign is turned
            // back here.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
            input.wheel(fromPoints(float(e.wheel.mouseX), float(e.wheel.mouseY)),
                        {e.wheel.preciseX * flip, e.wheel.preciseY * flip});
            break;
        }
        case SDL_FINGERDOWN:
            // The canvas test comes before fingerPointer, so a dropped press takes no pointer id.
            if (const auto at = fromTouch(e.tfinger.x, e.tfinger.y); onCanvas(at)) input.pointerDown(fingerPointer(e.tfinger.fingerId, false), at);
            break;
        case SDL_FINGERMOTION: input.pointerMove(fingerPointer(e.tfinger.fingerId, false), fromTouch(e.tfinger.x, e.tfinger.y)); break;
        case SDL_FINGERUP: input.pointerUp(fingerPointer(e.tfinger.fingerId, true), fromTouch(e.tfinger.x, e.tfinger.y)); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const SDL_Keycode k = e.key.keysym.sym;
            engine::Key key;
            if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) key = engine::Key::Back;
            else if (k == SDLK_BACKSPACE) key = engine::Key::Backspace;
            else if (k == SDLK_RETURN || k == SDLK_KP_ENTER) key = engine::Key::Enter;
            else break;
            if (e.type == SDL_KEYUP) input.keyUp(key);
            else if (!e.key.repeat || key == engine::Key::Backspace) input.keyDown(key);  // held Backspace keeps deleting
            break;
        }
        case SDL_TEXTINPUT: input.typeText(e.text.text); break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) app_.setFocus(true);
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) app_.setFocus(false);
            else if (e.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
            break;
        // On mobile systems, going to the background counts as losing focus, and coming back as
        // gaining it.
        case SDL_APP_WILLENTERBACKGROUND: app_.setFocus(false); break;
        case SDL_APP_DIDENTERFOREGROUND: app_.setFocus(true); break;
        default: break;
    }
}

void InputMapper::syncTextInput() {
    const bool wanted = app_.scene().input().focusedField() != nullptr;
    // Acts only on a change, so it can be called repeatedly; starting text input can raise the
    // on-screen keyboard on mobile.
    if (wanted == bool(SDL_IsTextInputActive())) return;
    if (wanted) SDL_StartTextInput();
    else SDL_StopTextInput();
}

}  // namespace backend
