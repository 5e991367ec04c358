/*
 * Builds and tears down the small world that a drawing test works in: a temporary resources folder
 * with test sprites, a scene over it, and a software renderer that paints into a surface in
 * memory. Tests add nodes with placed and box, call draw, then read colours back from the surface,
 * so what they read is the picture of the latest draw. near compares such a colour with the
 * expected one.
 */
#include "DrawFixture.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>

#include "backend/render/FontLibrary.h"
#include "engine/Log.h"

namespace {

// The stream is a temporary, so the file is flushed and closed before the function returns and can
// be read at once.
void write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// The viewBox equals the size, so the body's coordinates are the picture's own pixels.
std::string svg(int w, int h, const std::string& body) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
           std::to_string(h) + "\" viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(h) + "\">" + body +
           "</svg>";
}

struct SdlOnce {
    SdlOnce() {
        IMG_Init(IMG_INIT_PNG);
        TTF_Init();
    }
};

}  // namespace

DrawTest::DrawTest(int width, int height) {
    // A function-local static starts the libraries with the first fixture and not again for later
    // ones.
    static SdlOnce once;
    std::random_device rd;
    // The random number keeps the folders of tests running side by side apart; the destructor
    // deletes the folder.
    dir = std::filesystem::temp_directory_path() / ("twofold-sdl-" + std::to_string(rd()));
    write(dir / "Image/Test/white.svg", svg(100, 100, "<rect width=\"100\" height=\"100\" fill=\"#ffffff\"/>"));
    write(dir / "Image/Test/wide.svg", svg(200, 100, "<rect width=\"200\" height=\"100\" fill=\"#ffffff\"/>"));
    write(dir / "Image/Test/halves.svg",
          svg(100, 100, "<rect width=\"50\" height=\"100\" fill=\"#0000ff\"/><rect x=\"50\" width=\"50\" height=\"100\" fill=\"#ffff00\"/>"));
    write(dir / "Image/Test/broken.svg", "this is not a picture");
    SDL_Surface* dot = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(dot, nullptr, 0xFF00FF00u);
    IMG_SavePNG(dot, (dir / "Image/Test/dot.png").string().c_str());
    SDL_FreeSurface(dot);

    resources = std::make_unique<engine::Resources>(dir);
    scene = std::make_unique<engine::Scene>(engine::SceneServices{nullptr, resources.get(), nullptr, nullptr});
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    sdl = SDL_CreateSoftwareRenderer(surface);
    renderer = std::make_unique<backend::SceneRenderer>(sdl, *resources, surface);
    // Cleared last, so that tests counting log lines see only what their own drawing logged.
    engine::Log::clear();
}

DrawTest::~DrawTest() {
    // Users go before what they use: the scene renderer draws through `sdl`, which paints into
    // `surface`. The resources, a member, are still alive here.
    renderer.reset();
    scene.reset();
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

engine::Node* DrawTest::placed(const std::string& name, engine::Vec2 pos, engine::Vec2 size, engine::Node* parent) {
    engine::Node* n = scene->createNode(name, parent);
    n->setPosition({pos.x, pos.y, 0});
    n->setSize(size);
    return n;
}

engine::Node* DrawTest::box(const std::string& name, engine::Vec2 pos, engine::Vec2 size, engine::Color color,
                            const std::string& sprite, engine::Node* parent) {
    engine::Node* n = placed(name, pos, size, parent);
    auto* img = n->addComponent<engine::Image>();
    img->color = color;
    img->sprite = sprite;
    return n;
}

void DrawTest::draw() {
    renderer->draw(*scene, backend::Letterbox::fit(surface->w, surface->h));
    // SDL may hold draw commands back in a batch; without the flush the surface could still show
    // the old picture.
    SDL_RenderFlush(sdl);
}

Uint32 DrawTest::atPixel(int x, int y) const {
    // A real colour is masked to 24 bits, so this value can't equal one.
    if (x < 0 || y < 0 || x >= surface->w || y >= surface->h) return 0xdeadbeef;
    // The pitch is in bytes, four to a pixel, and may include padding, so rows are stepped by it
    // and not by the width.
    const Uint32 p = static_cast<const Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x];
    return p & 0xFFFFFF;
}

Uint32 DrawTest::at(float canvasX, float canvasY) const {
    const auto box = backend::Letterbox::fit(surface->w, surface->h);
    const engine::Vec2 p = box.canvasToPixel({canvasX, canvasY});
    // Truncates to the pixel that holds the point: canvas (20, 20) at scale 0.5 is pixel (10, 10).
    return atPixel(int(p.x), int(p.y));
}

bool DrawTest::fontAvailable() const { return backend::FontLibrary(dir).available(); }

::testing::AssertionResult near(Uint32 actual, Uint32 expected, int tolerance) {
    for (int shift : {16, 8, 0}) {
        // Signed values let the difference go below zero. The top byte isn't compared.
        const int a = int((actual >> shift) & 0xFF), e = int((expected >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance) {
            char text[64];
            std::snprintf(text, sizeof text, "#%06x is not near #%06x", actual, expected);
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}
