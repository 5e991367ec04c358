#include <SDL.h>

#include <condition_variable>
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "DrawFixture.h"
#include "backend/headless/RecordingAudio.h"
#include "backend/render/SceneRenderer.h"
#include "backend/sdl/RendererChoice.h"
#include "backend/sdl/SdlSystem.h"
#include "backend/sdl/Window.h"
#include "backend/sdl/WindowRunner.h"
#include "engine/App.h"
#include "engine/Button.h"
#include "engine/LoopWake.h"
#include "engine/ParticleEffect.h"
#include "engine/Tween.h"
#include "sdkhost/CallbackThread.h"

namespace {

// The frame's hash follows everything that shows, and nothing that does not.
class FrameHashTest : public DrawTest {
protected:
    std::uint64_t hash() { return renderer->prepare(*scene, backend::Letterbox::fit(540, 960)); }
    // Every third pixel of every third row of the output.
    std::vector<Uint32> pixels() {
        std::vector<Uint32> out;
        for (int y = 0; y < surface->h; y += 3)
            for (int x = 0; x < surface->w; x += 3) out.push_back(atPixel(x, y));
        return out;
    }
};

TEST_F(FrameHashTest, ChangesWithWhatShowsOnly) {
    engine::Node* card = box("Card", {0, 0}, {200, 200}, {1, 1, 1, 1}, "Image/Test/white");
    engine::Node* label = scene->createNode("Label", card);
    auto* text = label->addComponent<engine::Text>();
    text->text = "12";
    engine::Node* hidden = box("Hidden", {0, 300}, {100, 100}, {1, 0, 0, 1});
    hidden->setActive(false);
    auto* button = card->addComponent<engine::Button>();

    const std::vector<std::pair<const char*, std::function<void()>>> visible{
        {"position", [&] { card->setPosition({10, 0, 0}); }},
        {"scale", [&] { card->setScale(0.5f); }},
        {"turn", [&] { card->setRotation(15); }},
        {"size", [&] { card->setSize({210, 200}); }},
        {"colour", [&] { image(card)->color.a = 0.5f; }},
        {"sprite", [&] { image(card)->sprite = "Image/Test/halves"; }},
        {"fill", [&] { image(card)->filled = true, image(card)->fillAmount = 0.3f; }},
        {"text", [&] { text->text = "13"; }},
        {"text colour", [&] { text->color = {0, 0, 0, 1}; }},
        {"font size", [&] { text->fontSize = 41; }},
        {"shown", [&] { hidden->setActive(true); }},
        {"hidden", [&] { label->setActive(false); }},
        {"order", [&] { hidden->setAsFirstSibling(); }},
        {"disabled", [&] { button->interactable = false; }},
    };
    for (const auto& [what, change] : visible) {
        const std::uint64_t before = hash();
        EXPECT_EQ(before, hash()) << what << ": the same frame twice";
        change();
        EXPECT_NE(before, hash()) << what;
    }
    const std::uint64_t before = hash();
    hidden->setActive(false);
    const std::uint64_t again = hash();
    image(hidden)->color = {0, 1, 0, 1};
    hidden->setPosition({50, 50, 0});
    EXPECT_EQ(again, hash()) << "a hidden node's changes";
    EXPECT_NE(before, again);

    engine::Node* sparks = scene->createNode("Sparks", hidden->parent());
    auto* effect = sparks->addComponent<engine::ParticleEffect>();
    effect->texture = "Image/Test/white";
    const std::uint64_t idle = hash();
    sparks->setPosition({100, 100, 0});
    EXPECT_EQ(idle, hash()) << "an effect between bursts, moved";
    effect->play();
    EXPECT_NE(idle, hash()) << "its burst";
}

// Drawing only the damage leaves the same pixels as drawing the whole frame.
TEST_F(FrameHashTest, TheDamageAloneGivesTheWholeFrame) {
    engine::Node* back = box("Back", {0, 0}, {1080, 1920}, {0.2f, 0.3f, 0.4f, 1});
    engine::Node* card = box("Card", {-200, 300}, {200, 200}, {1, 1, 1, 1}, "Image/Test/halves");
    std::vector<engine::Node*> tiles;
    for (int i = 0; i < 10; ++i) tiles.push_back(box("Tile", {-400.f + 80 * float(i), -200}, {70, 70}, {0.1f * float(i), 1, 0, 1}));
    engine::Node* veil = box("Veil", {100, 250}, {300, 300}, {1, 0, 0, 0.5f});
    engine::Node* label = scene->createNode("Label", card);
    label->setSize({400, 80});
    auto* text = label->addComponent<engine::Text>();
    text->text = "short";
    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"moved under a veil", [&] { card->setPosition({50, 260, 0}); }},
        // A plain fill: a turning sprite is drawn from a fallback bitmap at first. Turned on and on, over
        // the cached underlay of what lies below it.
        {"turned", [&] { veil->setRotation(30); }},
        {"turned on", [&] { veil->setRotation(40); }},
        {"turned further", [&] { veil->setRotation(50); }},
        {"turned still further", [&] { veil->setRotation(60); }},
        {"a longer text", [&] { text->text = "a much longer text than before"; }},
        {"hidden", [&] { veil->setActive(false); }},
        {"recoloured", [&] { image(back)->color = {0.5f, 0.1f, 0.1f, 1}; }},
        // Lists that no longer match entry for entry.
        {"a tile hidden", [&] { tiles[3]->setActive(false); }},
        {"shown again", [&] { tiles[3]->setActive(true); }},
        {"two hidden, one shown", [&] { tiles[1]->setActive(false), tiles[8]->setActive(false), veil->setActive(true); }},
        {"a tile moved over the card", [&] { tiles[4]->setPosition({-200, 300, 0}), tiles[4]->setAsLastSibling(); }},
        {"moved under the back", [&] { tiles[4]->setAsFirstSibling(); }},
        {"a new node in the middle", [&] { box("New", {-100, -200}, {120, 120}, {0, 0, 1, 1}, "", tiles[5]); }},
        {"a clipping node shown", [&] {
             engine::Node* clip = box("Clip", {300, -400}, {100, 100}, {1, 1, 0, 1});
             clip->setClipsChildren(true);
             box("Inside", {40, 40}, {150, 150}, {0, 1, 1, 1}, "", clip);
         }},
    };
    draw();
    for (const auto& [what, change] : changes) {
        change();
        draw();
        const auto part = pixels();
        renderer->render(true);
        SDL_RenderFlush(sdl);
        EXPECT_EQ(part, pixels()) << what;
    }
}

// Changes far apart in one frame (the bonus ship flying while a panel opens) are drawn as damage rects
// of their own, not as the rectangle round both, and still give the whole frame's pixels.
TEST_F(FrameHashTest, ChangesFarApartAreDrawnApart) {
    box("Back", {0, 0}, {1080, 1920}, {0.2f, 0.3f, 0.4f, 1});
    engine::Node* top = box("Top", {-400, 800}, {100, 100}, {1, 0, 0, 1});
    engine::Node* middle = box("Middle", {0, 0}, {500, 500}, {1, 1, 1, 1}, "Image/Test/halves");
    engine::Node* bottom = box("Bottom", {400, -800}, {100, 100}, {0, 1, 0, 1});
    draw();
    top->setPosition({-380, 780, 0});
    image(bottom)->color = {0, 0, 1, 1};
    draw();
    ASSERT_EQ(renderer->drawnDamage().size(), 2u);
    for (const SDL_Rect& r : renderer->drawnDamage()) EXPECT_LT(r.w * r.h, 120 * 120) << "one box, not the strip between them";
    // More changes than damage rects: the nearest are joined, and the picture is still whole.
    for (engine::Node* n : {top, middle, bottom}) n->setPosition(n->position() + engine::Vec3{5, -5, 0});
    box("New", {400, 800}, {60, 60}, {1, 1, 0, 1});
    box("Other", {-400, -800}, {60, 60}, {0, 1, 1, 1});
    draw();
    EXPECT_LE(renderer->drawnDamage().size(), 4u);
    const auto part = pixels();
    renderer->render(true);
    SDL_RenderFlush(sdl);
    EXPECT_EQ(part, pixels());
}

// The cached underlay lets go of what a large change filled once only small changes come for a while;
// what it let go of is drawn anew when a large change comes back, so the picture stays whole.
TEST_F(FrameHashTest, WhatTheUnderlayLetGoOfIsDrawnAnew) {
    box("Back", {0, 0}, {1080, 1920}, {0.2f, 0.3f, 0.4f, 1});
    for (int i = 0; i < 10; ++i) box("Tile", {-400.f + 80 * float(i), -200}, {70, 70}, {0.1f * float(i), 1, 0, 1});
    engine::Node* panel = box("Panel", {0, 0}, {900, 1400}, {1, 1, 1, 0.8f}, "Image/Test/halves");
    engine::Node* ship = box("Ship", {-400, 850}, {80, 60}, {1, 0, 0, 1});
    const auto whole = [&](const char* what) {
        const auto part = pixels();
        renderer->render(true);
        SDL_RenderFlush(sdl);
        EXPECT_EQ(part, pixels()) << what;
    };
    draw();
    for (int i = 0; i < 4; ++i) {  // the panel moves: the underlay under it is filled
        panel->setPosition({float(i), 0, 0});
        draw();
    }
    panel->setActive(false);
    draw();
    whole("the panel gone");
    for (int i = 0; i < 300; ++i) {  // only the ship moves, past several trims
        ship->setPosition({-400.f + float(i % 50), 850, 0});
        draw();
    }
    whole("the ship after trims");
    panel->setActive(true);
    for (int i = 0; i < 3; ++i) {
        panel->setPosition({float(10 + i), -float(i), 0});
        ship->setPosition({-300.f - float(i), 850, 0});
        draw();
        whole("the panel back");
    }
}

// A bitmap too large to make within a frame comes from the worker; a fallback shows until then,
// and drawing only the damage of the draws it was drawn for gives the whole frame's pixels.
TEST_F(FrameHashTest, ALargeBitmapFromTheWorkerReplacesItsFallback) {
    box("Back", {0, 0}, {1080, 1920}, {0.2f, 0.3f, 0.4f, 1});
    box("Picture", {0, 0}, {900, 900}, {1, 1, 1, 1}, "Image/Test/halves");
    box("Corner", {-400, 800}, {100, 100}, {1, 0, 0, 1});
    renderer->deferLargeBitmaps(true);
    draw();
    for (int i = 0; i < 2000 && renderer->idle(); ++i) SDL_Delay(5);
    ASSERT_FALSE(renderer->idle()) << "the bitmap came, so the frame should be drawn again";
    draw();
    EXPECT_TRUE(renderer->idle());
    const auto part = pixels();
    renderer->render(true);
    SDL_RenderFlush(sdl);
    EXPECT_EQ(part, pixels());
    EXPECT_TRUE(near(atWorld(-6, 0), kBlue));
    EXPECT_TRUE(near(atWorld(6, 0), kYellow)) << "the final bitmap, sharp at the halves' edge";
}

TEST(RendererChoiceTest, NamesAndCpuRasterisers) {
    EXPECT_EQ(backend::parseRendererChoice("software"), backend::RendererChoice::Software);
    EXPECT_EQ(backend::parseRendererChoice("gpu"), backend::RendererChoice::Gpu);
    EXPECT_EQ(backend::parseRendererChoice("auto"), backend::RendererChoice::Auto);
    EXPECT_FALSE(backend::parseRendererChoice("GPU"));
    EXPECT_FALSE(backend::parseRendererChoice(""));
    for (const char* cpu : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Mesa X11 swrast", "Software Rasterizer",
                            "Google SwiftShader", "Microsoft Basic Render Driver"})
        EXPECT_TRUE(backend::isSoftwareRasteriser(cpu)) << cpu;
    for (const char* gpu : {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "NVIDIA GeForce GTX 1060/PCIe/SSE2",
                            "AMD Radeon RX 580 (polaris10, LLVM 15.0.6, DRM 3.49)", ""})
        EXPECT_FALSE(backend::isSoftwareRasteriser(gpu)) << gpu;
}

class Waiter : public engine::Component {
public:
    engine::Sequence later() { co_await engine::Wait{0.03f}; }
};

// The window loop on SDL's offscreen driver, one pass at a time.
class WindowRunnerTest : public ::testing::Test, public backend::FrameObserver {
protected:
    void SetUp() override {
        std::string error;
        sdl = backend::SdlSystem::start(true, error);
        ASSERT_TRUE(sdl) << error;
        window = backend::Window::open({540, 960, true, false}, error);
        ASSERT_TRUE(window) << error;
        std::random_device rd;
        dir = std::filesystem::temp_directory_path() / ("twofold-runner-" + std::to_string(rd()));
        app = std::make_unique<engine::App>(dir, dir / "data", audio);
        engine::Node* n = app->scene().createNode("Label");
        n->setSize({400, 100});
        text = n->addComponent<engine::Text>();
        text->text = "1";
        renderer = std::make_unique<backend::SceneRenderer>(window->renderer(), app->resources());
        runner = std::make_unique<backend::WindowRunner>(*app, *window, *renderer, this);
    }
    void TearDown() override {
        runner.reset();
        renderer.reset();
        app.reset();
        window.reset();
        sdl.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    bool frameDone(engine::App&, const backend::FrameReport& r) override {
        drawn = r.drawn;
        return true;
    }
    // One pass; whether it drew.
    bool pass() {
        EXPECT_TRUE(runner->step());
        return drawn;
    }

    backend::RecordingAudio audio;
    std::unique_ptr<backend::SdlSystem> sdl;
    std::unique_ptr<backend::Window> window;
    std::filesystem::path dir;
    std::unique_ptr<engine::App> app;
    engine::Text* text = nullptr;
    std::unique_ptr<backend::SceneRenderer> renderer;
    std::unique_ptr<backend::WindowRunner> runner;
    bool drawn = false;
};

TEST_F(WindowRunnerTest, DrawsOnlyWhenThePictureChanges) {
    EXPECT_TRUE(pass()) << "the first frame";
    EXPECT_FALSE(pass());
    EXPECT_FALSE(runner->moving());
    EXPECT_GT(runner->secondsToNextStep(), 0.02) << "at rest the loop sleeps longer than a frame";
    text->text = "2";
    EXPECT_TRUE(pass());
    EXPECT_FALSE(pass());
    text->text = "2";
    EXPECT_FALSE(pass()) << "the same text set again";
    SDL_Event expose{};
    expose.type = SDL_WINDOWEVENT;
    expose.window.event = SDL_WINDOWEVENT_EXPOSED;
    SDL_PushEvent(&expose);
    EXPECT_TRUE(pass()) << "an exposed window is drawn again";
}

TEST_F(WindowRunnerTest, ATweenKeepsFramesComing) {
    pass();
    engine::scaleTo(text->node(), 2.f, 0.5f);
    EXPECT_TRUE(pass());
    EXPECT_TRUE(runner->moving());
    EXPECT_LE(runner->secondsToNextStep(), 1.0 / 60 + 1e-3);
}

TEST_F(WindowRunnerTest, AnotherThreadWakesTheLoopOnceHoweverOftenItCalls) {
    pass();
    pass();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    std::thread other([] {
        for (int i = 0; i < 50; ++i) engine::wakeLoop();
    });
    other.join();
    ASSERT_EQ(SDL_WaitEventTimeout(nullptr, 2000), 1) << "a loop asleep at rest would wake";
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_USEREVENT, SDL_LASTEVENT), 1);
    EXPECT_FALSE(pass()) << "a wake alone changes no picture";
    engine::wakeLoop();
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_USEREVENT, SDL_LASTEVENT), 1) << "the next wake after a pass";
}

TEST_F(WindowRunnerTest, AtRestWakesForTheNextTimedWork) {
    pass();
    pass();
    auto* waiter = app->scene().root()->addComponent<Waiter>();
    waiter->startSequence("later", waiter->later());
    pass();
    EXPECT_FALSE(runner->moving());
    EXPECT_LE(runner->secondsToNextStep(), 0.031);
}

// The loop held in its event wait, as SDL holds it on Android while the app is paused: an SDK
// callback arriving then takes the world lock and completes. A SIGINT becomes SDL_QUIT inside the
// next event poll, on the polling thread, where an event watch keeps the loop until the callback
// is done (or gives up after 10 s, so a fault fails rather than hangs).
TEST_F(WindowRunnerTest, AnSdkCallbackCompletesWhileTheLoopIsBlockedInItsEventWait) {
    pass();
    struct Blocked {
        std::thread::id loop = std::this_thread::get_id();
        CallbackThread sdk;
        std::mutex mutex;
        std::condition_variable answered;
        bool done = false;
        bool doneWhileBlocked = false;
    } blocked;
    const SDL_EventFilter watch = [](void* data, SDL_Event* e) {
        auto& b = *static_cast<Blocked*>(data);
        if (e->type != SDL_QUIT || std::this_thread::get_id() != b.loop) return 1;
        b.sdk.deliver([&b] {
            std::lock_guard lock(b.mutex);
            b.done = true;
            b.answered.notify_all();
        });
        std::unique_lock lock(b.mutex);
        b.doneWhileBlocked = b.answered.wait_for(lock, std::chrono::seconds(10), [&b] { return b.done; });
        return 1;
    };
    SDL_AddEventWatch(watch, &blocked);
    std::raise(SIGINT);
    EXPECT_FALSE(runner->step()) << "the quit ends the loop";
    SDL_DelEventWatch(watch, &blocked);
    EXPECT_TRUE(blocked.doneWhileBlocked);
    EXPECT_TRUE(blocked.sdk.settle());
}

}  // namespace
