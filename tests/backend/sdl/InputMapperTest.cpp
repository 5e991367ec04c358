/*
 * Feeds hand-built SDL events straight to an InputMapper, past SDL's own queue, and checks what
 * reaches the scene of an engine::App: clicks, wheel steps, the Back key, typed text, window focus
 * and the request to close. The fixture sets up a button with a focus counter and a text field,
 * and the tests aim at them in window pixels. Canvas x is (pixel - 30) * 2 and canvas y is pixel *
 * 2, with world (0, 0) at canvas (540, 960). The mapper is given the app and the window, so it is
 * built last and released first.
 */
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "backend/headless/RecordingAudio.h"
#include "backend/sdl/InputMapper.h"
#include "backend/sdl/SdlSystem.h"
#include "backend/sdl/Window.h"
#include "engine/App.h"
#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/InputField.h"
#include "engine/ScrollView.h"

namespace {

class FocusCounter : public engine::Component {
public:
    int lost = 0, gained = 0;

protected:
    // The conditional yields the counter itself, not a copy, so the increment lands on the chosen
    // member.
    void onFocus(bool focused) override { ++(focused ? gained : lost); }
};

// A hidden 600 x 960 window (the canvas at half scale with 30-pixel bars left and right) and a
// 400 x 400 button at the canvas centre.
class InputMapperTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT leaves SetUp at once and the test body is not run, but TearDown still
        // is; its resets do nothing on pointers that are still null.
        std::string error;
        sdl = backend::SdlSystem::start(true, error);
        ASSERT_TRUE(sdl) << error;
        window = backend::Window::open({600, 960, true, false}, error);
        ASSERT_TRUE(window) << error;
        std::random_device rd;
        // The random number keeps test processes that run side by side from sharing a folder.
        dir = std::filesystem::temp_directory_path() / ("twofold-input-" + std::to_string(rd()));
        app = std::make_unique<engine::App>(dir, dir / "data", audio);
        engine::Node* n = app->scene().createNode("Button");
        n->setSize({400, 400});
        n->addComponent<engine::Image>();
        n->addComponent<engine::Button>()->onClick.add([this] { ++clicks; });
        focus = n->addComponent<FocusCounter>();
        engine::Node* f = app->scene().createNode("Field");
        // World y points up: 600 above the centre is canvas y 960 - 600 = 360, which is window
        // pixel 180.
        f->setPosition({0, 600, 0});
        f->setSize({600, 100});
        f->addComponent<engine::Image>();
        field = f->addComponent<engine::InputField>();
        // A tick of no length takes the app through one update with the new nodes before any input
        // arrives.
        app->tick(0);
        mapper = std::make_unique<backend::InputMapper>(*app, *window);
    }
    void TearDown() override {
        mapper.reset();
        app.reset();
        window.reset();
        sdl.reset();
        // With an error_code, a folder that cannot be removed does not throw out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Coordinates are window pixels, bars included. SDL_TOUCH_MOUSEID in `which` marks a mouse
    // event that SDL made from a touch.
    void mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        mapper->handle(e);
    }
    // Touch positions are fractions of the window, not pixels: (0.5, 0.5) is pixel (300, 480)
    // here.
    void finger(Uint32 type, float x, float y, SDL_FingerID id) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        mapper->handle(e);
    }
    void key(Uint32 type, SDL_Keycode k, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        e.key.repeat = repeat;
        mapper->handle(e);
    }
    void windowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        mapper->handle(e);
    }
    engine::Input& input() { return app->scene().input(); }

    std::unique_ptr<backend::SdlSystem> sdl;
    std::unique_ptr<backend::Window> window;
    std::filesystem::path dir;
    backend::RecordingAudio audio;
    std::unique_ptr<engine::App> app;
    std::unique_ptr<backend::InputMapper> mapper;
    // Plain pointers to components in the app's scene, not to be used once TearDown has reset the
    // app.
    FocusCounter* focus = nullptr;
    engine::InputField* field = nullptr;
    int clicks = 0;
};

TEST_F(InputMapperTest, MouseAndTouchClickThroughTheLetterbox) {
    mouse(SDL_MOUSEBUTTONDOWN, 300, 480);
    mouse(SDL_MOUSEBUTTONUP, 300, 480);
    EXPECT_EQ(clicks, 1) << "the window's centre is the canvas centre";

    // The button's left edge is at world -200, canvas 340, pixel 30 + 170.
    mouse(SDL_MOUSEBUTTONDOWN, 190, 480);
    mouse(SDL_MOUSEBUTTONUP, 190, 480);
    EXPECT_EQ(clicks, 1) << "the bar's 30 pixels are taken off before scaling";
    mouse(SDL_MOUSEBUTTONDOWN, 210, 480);
    mouse(SDL_MOUSEBUTTONUP, 210, 480);
    EXPECT_EQ(clicks, 2);

    mouse(SDL_MOUSEBUTTONDOWN, 300, 480, SDL_TOUCH_MOUSEID);
    mouse(SDL_MOUSEBUTTONUP, 300, 480, SDL_TOUCH_MOUSEID);
    EXPECT_EQ(clicks, 2) << "SDL's mouse copies of touches are dropped";

    finger(SDL_FINGERDOWN, 0.5f, 0.5f, 77);
    finger(SDL_FINGERUP, 0.5f, 0.5f, 77);
    EXPECT_EQ(clicks, 3);
    // The release at 0.02 * 960 is about pixel row 19, while the button covers rows 380 to 580.
    finger(SDL_FINGERDOWN, 0.5f, 0.5f, 78);
    finger(SDL_FINGERUP, 0.5f, 0.02f, 78);  // released far above: a drag, not a click
    EXPECT_EQ(clicks, 3);
}

TEST_F(InputMapperTest, TheWheelScrollsTheListUnderTheMouse) {
    // A list over the left part of the canvas, 400 of overflow.
    engine::Node* list = app->scene().createNode("List");
    // The list spans world x -450 to -150, which is canvas 90 to 390 and window pixels 75 to 225.
    list->setPosition({-300, 0, 0});
    list->setSize({300, 600});
    auto* view = list->addComponent<engine::ScrollView>();
    engine::Node* content = app->scene().createNode("Content", list);
    // With the pivot on the content's top edge, y 300 puts that edge at the top of the 600-high
    // list, the start of the scroll; a larger y shows what lies further down.
    content->setPivot({0.5f, 1});
    content->setSize({300, 1000});
    content->setPosition({0, 300, 0});
    const auto wheel = [&](int x, int y, float notches, Uint32 direction) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.mouseX = x;
        e.wheel.mouseY = y;
        e.wheel.preciseY = notches;
        // The whole-notch field is cut towards zero, so half a notch would be 0 here and 0.5 in
        // preciseY.
        e.wheel.y = int(notches);
        e.wheel.direction = direction;
        mapper->handle(e);
        for (int i = 0; i < 60; ++i) app->tick(1.f / 60);  // the list eases to where the notch leads
    };
    wheel(105, 480, -1, SDL_MOUSEWHEEL_NORMAL);  // canvas x 150: over the list
    EXPECT_FLOAT_EQ(content->position().y, 300 + view->wheelStep) << "towards the user: further down the list";
    wheel(105, 480, -1, SDL_MOUSEWHEEL_FLIPPED);
    EXPECT_FLOAT_EQ(content->position().y, 300) << "a flipped wheel turns the other way";
    // Pixel 500 is canvas x 940. The content rests at its start, so a step wrongly taken by the
    // list would show as a move.
    wheel(500, 480, -1, SDL_MOUSEWHEEL_NORMAL);
    EXPECT_FLOAT_EQ(content->position().y, 300) << "not over the list";
}

TEST_F(InputMapperTest, EscapeAndTheAndroidBackKeyAreTheBackKey) {
    for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        // No tick comes between the event and the checks, so handle() has to change the key state
        // at once. Each key is released before the next is tried, which makes the second press a
        // fresh one.
        key(SDL_KEYDOWN, k);
        EXPECT_TRUE(input().getKey(engine::Key::Back)) << k;
        EXPECT_TRUE(input().getKeyDown(engine::Key::Back)) << k;
        app->tick(1.f / 60);
        key(SDL_KEYUP, k);
        EXPECT_FALSE(input().getKey(engine::Key::Back)) << k;
    }
    key(SDL_KEYDOWN, SDLK_a);
    EXPECT_FALSE(input().getKey(engine::Key::Back));
}

TEST_F(InputMapperTest, TypedTextGoesToTheFocusedInputWhileSdlTextInputRuns) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "hé", sizeof text.text.text);
    mapper->handle(text);
    EXPECT_EQ(field->text(), "") << "nothing has the focus";

    mouse(SDL_MOUSEBUTTONDOWN, 300, 180);  // the field, at world y 600
    mouse(SDL_MOUSEBUTTONUP, 300, 180);
    ASSERT_TRUE(field->isFocused());
    mapper->syncTextInput();
    EXPECT_TRUE(SDL_IsTextInputActive());
    mapper->handle(text);
    mapper->handle(text);
    EXPECT_EQ(field->text(), "héhé");
    // Deletion goes by character, not by byte: two presses take "é" and "h" off "héhé". Two bytes
    // less would leave "héh", as "é" is two bytes in UTF-8.
    key(SDL_KEYDOWN, SDLK_BACKSPACE);
    key(SDL_KEYDOWN, SDLK_BACKSPACE, true);  // held: keeps deleting
    key(SDL_KEYUP, SDLK_BACKSPACE);
    EXPECT_EQ(field->text(), "hé");
    key(SDL_KEYDOWN, SDLK_RETURN);
    EXPECT_FALSE(field->isFocused()) << "Enter ends the edit";
    mapper->syncTextInput();
    EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(InputMapperTest, WindowFocusReachesComponentsAndClosingEndsTheLoop) {
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(focus->lost, 1);
    EXPECT_EQ(focus->gained, 1);
    EXPECT_FALSE(mapper->closed());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    mapper->handle(quit);
    EXPECT_TRUE(mapper->closed());
}

}  // namespace

// A window wider than the canvas: a press in the bar beside it must not reach a node parked just
// off the canvas's edge there (as the resting bonus ship is), by mouse or by touch.
TEST_F(InputMapperTest, APressInTheLetterboxBarsReachesNothing) {
    engine::Node* parked = app->scene().createNode("Parked");
    parked->setPosition({600, 0, 0});  // canvas x 1040 to 1240: mostly right of the canvas
    // 400 wide around world x 600 is world 400 to 800, canvas 940 to 1340. The canvas ends at
    // 1080, so both the press at 1060 and the one at 1120 fall within the node's bounds, and just
    // the canvas edge tells them apart.
    parked->setSize({400, 400});
    parked->addComponent<engine::Image>();
    int parkedClicks = 0;
    parked->addComponent<engine::Button>()->onClick.add([&] { ++parkedClicks; });
    app->tick(0);

    mouse(SDL_MOUSEBUTTONDOWN, 590, 480);  // the right bar: canvas x 1120
    mouse(SDL_MOUSEBUTTONUP, 590, 480);
    finger(SDL_FINGERDOWN, 590.f / 600, 0.5f, 5);
    finger(SDL_FINGERUP, 590.f / 600, 0.5f, 5);
    EXPECT_EQ(parkedClicks, 0);
    mouse(SDL_MOUSEBUTTONDOWN, 560, 480);  // canvas x 1060, still on the canvas
    mouse(SDL_MOUSEBUTTONUP, 560, 480);
    EXPECT_EQ(parkedClicks, 1) << "the part of it on the canvas still answers";
    // Asks the scene directly, in canvas units, about the point that pixel (590, 480) maps to, so
    // the limit is shown to hold without the mapper too.
    EXPECT_TRUE(input().raycastAll({1120, 960}).empty()) << "no hit target outside the canvas";
}
