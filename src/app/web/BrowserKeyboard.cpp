/*
 * Keeps the page's text element in step with the focused input field, in both directions. sync()
 * runs after a pass and sends the field's rect, kind and text to the page when they differ from
 * what was last sent. typed() takes the page's text back and replays the difference on the field
 * as backspaces and typing.
 */
#include "app/web/BrowserKeyboard.h"

#include <emscripten.h>

#include "app/web/CanvasRect.h"
#include "backend/sdl/Window.h"
#include "engine/App.h"
#include "engine/InputField.h"
#include "engine/Scene.h"
#include "engine/WorldLock.h"

namespace app {
namespace {

const char* kindOf(engine::ContentType type) {
    switch (type) {
        case engine::ContentType::EmailAddress: return "email";
        case engine::ContentType::IntegerNumber: return "numeric";
        case engine::ContentType::DecimalNumber: return "decimal";
        default: return "text";
    }
}

// Bytes of the longest common start of a and b that ends on a whole UTF-8 character.
std::size_t commonPrefix(std::string_view a, std::string_view b) {
    // Compares bytes, then steps back while a[n] is a continuation byte. For "é" (C3 A9) and "è"
    // (C3 A8) the first byte matches, but the result is 0, so no character is split.
    std::size_t n = 0;
    while (n < a.size() && n < b.size() && a[n] == b[n]) ++n;
    while (n > 0 && n < a.size() && (static_cast<unsigned char>(a[n]) & 0xC0) == 0x80) --n;
    return n;
}

}  // namespace

void BrowserKeyboard::sync(engine::App& app, const backend::Window& window) {
    engine::WorldLock lock(engine::worldMutex());
    const engine::InputField* field = app.scene().input().focusedField();
    if (!field) {
        if (shown_) hide();
        return;
    }
    // The field's rect in the canvas element's CSS pixels.
    const CanvasRect rect = canvasRectOf(app.scene(), *field->node());
    // Canvas units become window pixels through the letterbox, then CSS pixels by dividing by the
    // pixels per point.
    const auto box = window.letterbox();
    const float ppp = window.pixelsPerPoint();
    const engine::Vec2 topLeft = box.canvasToPixel({rect.left, rect.top});
    const engine::Vec2 bottomRight = box.canvasToPixel({rect.left + rect.width, rect.top + rect.height});
    const float left = topLeft.x / ppp, top = topLeft.y / ppp, right = bottomRight.x / ppp, bottom = bottomRight.y / ppp;
    const std::string state = std::to_string(int(left)) + ' ' + std::to_string(int(top)) + ' ' +
                              std::to_string(int(right - left)) + ' ' + std::to_string(int(bottom - top)) + ' ' +
                              kindOf(field->contentType) + ' ' + field->text();
    // Positions enter the state as whole numbers, so a move from 10.2 to 10.8 sends nothing.
    // shown_ is only compared, never followed.
    if (field == shown_ && state == shownState_) return;
    shown_ = field;
    shownState_ = state;
    EM_ASM({ Module.twofoldKeyboard.show($0, $1, $2, $3, UTF8ToString($4), UTF8ToString($5)); }, left, top, right - left,
           bottom - top, kindOf(field->contentType), field->text().c_str());
}

void BrowserKeyboard::typed(engine::App& app, std::string_view text) {
    engine::WorldLock lock(engine::worldMutex());
    engine::InputField* field = app.scene().input().focusedField();
    if (!field) return;
    const std::string old = field->text();
    // Everything after the common start is removed and typed again: "cat" becoming "cart" keeps
    // "ca", takes one backspace and types "rt". Backspaces are counted in characters, not bytes.
    const std::size_t keep = commonPrefix(old, text);
    for (std::size_t cut = engine::utf8Length(std::string_view(old).substr(keep)); cut > 0; --cut) field->backspace();
    field->type(text.substr(keep));
    // A state built by sync() is never empty, so clearing this forces a resend even if the field
    // refused the input and its text did not change.
    shownState_.clear();  // the next sync sends the text the field kept
}

void BrowserKeyboard::hide() {
    shown_ = nullptr;
    shownState_.clear();
    EM_ASM(Module.twofoldKeyboard.hide(););
}

}  // namespace app
