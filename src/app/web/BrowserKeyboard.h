#pragma once
#include <string>
#include <string_view>

namespace backend {
class Window;
}
namespace engine {
class App;
class InputField;
}

namespace app {

// The phone's on-screen keyboard for the game's text inputs. A browser shows it only for a focused
// element of the page, so while a text input of the game has the focus a transparent <input> of the
// page (pre.js) lies over it, holding its text, with the keyboard kind its content asks for (e-mail,
// number). What is typed there reaches the field through the typing path, so the field's limit and
// content type still apply; the page's element then shows what the field kept.
class BrowserKeyboard {
public:
    // After each pass: shows, moves or hides the page's element to match the focused field.
    void sync(engine::App& app, const backend::Window& window);
    // The page's element now holds `text`.
    void typed(engine::App& app, std::string_view text);
    void hide();

private:
    const engine::InputField* shown_ = nullptr;
    std::string shownState_;  // rect, kind and text last sent to the page
};

}  // namespace app
