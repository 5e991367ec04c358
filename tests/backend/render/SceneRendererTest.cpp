/*
 * Draws small scenes through SceneRenderer and checks single pixels, the extent of red text or the
 * log against what the scene should look like. Tests place boxes by their centre in world units,
 * where one pixel of the usual surface is two units, and choose points that only one outcome can
 * colour as expected. TextDrawTest adds labels and a search for their ink, and is skipped without
 * a font; LetterboxDrawTest uses a wider surface that leaves bars. A change to the scene shows
 * only after another draw.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "DrawFixture.h"
#include "backend/render/FontLibrary.h"
#include "engine/BoundedFile.h"
#include "engine/Button.h"
#include "engine/InputField.h"
#include "engine/Log.h"
#include "engine/ParticleEffect.h"
#include "engine/Prefab.h"
#include "engine/Toggle.h"

namespace {

using engine::Color;

const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1}, white{1, 1, 1, 1};

// The fixture empties the log after its setup, so a count covers only the running test.
std::size_t logLinesWith(const std::string& fragment) {
    const auto lines = engine::Log::all();
    return std::size_t(std::count_if(lines.begin(), lines.end(), [&](const auto& l) { return l.text.find(fragment) != std::string::npos; }));
}

TEST_F(DrawTest, PlainRectsInSiblingOrderSkippingInactiveSubtrees) {
    box("Back", {0, 0}, {1080, 1920}, Color::rgb255(0x1d, 0x2b, 0x53));
    // Red spans x from -300 to 100 and Blue from -100 to 300: -250 is Red's alone, 0 lies in both,
    // and 250 is Blue's alone.
    box("Red", {-100, 0}, {400, 400}, red);
    engine::Node* blueBox = box("Blue", {100, 0}, {400, 400}, blue);
    engine::Node* hidden = box("Hidden", {0, 600}, {300, 300}, white);
    // The point checked later, (0, 600), lies in both the hidden node and this child, so drawing
    // either of them would show.
    box("Child", {0, 0}, {100, 100}, red, "", hidden);
    hidden->setActive(false);
    draw();
    EXPECT_TRUE(near(at(20, 20), 0x1d2b53));
    EXPECT_TRUE(near(atWorld(-250, 0), 0xff0000));
    EXPECT_TRUE(near(atWorld(0, 0), 0x0000ff)) << "the later sibling draws over the earlier";
    EXPECT_TRUE(near(atWorld(0, 600), 0x1d2b53)) << "an inactive node and its children are not drawn";

    blueBox->setAsFirstSibling();
    draw();
    EXPECT_TRUE(near(atWorld(0, 0), 0xff0000));
    EXPECT_TRUE(near(atWorld(250, 0), 0x1d2b53)) << "first sibling now, the blue rect is under the background";
}

TEST_F(DrawTest, SpritesTakeColourAlphaScaleRotationAndFlips) {
    // The boxes are spaced so that none reaches another, even turned or scaled, and each can be
    // checked by itself.
    box("Tinted", {-300, 600}, {200, 200}, {1, 0.5f, 0, 1}, "Image/Test/white");
    box("Faded", {0, 600}, {200, 200}, {1, 1, 1, 0.5f}, "Image/Test/white");
    box("Halves", {300, 600}, {200, 200}, white, "Image/Test/halves");
    engine::Node* turned = box("Turned", {-300, 0}, {200, 200}, white, "Image/Test/halves");
    turned->setRotation(90);  // y up: the left half turns to the bottom
    engine::Node* mirrored = box("Mirrored", {0, 0}, {200, 200}, white, "Image/Test/halves");
    mirrored->setScale(engine::Vec3{-1, 1, 1});
    engine::Node* tilted = box("Tilted", {300, 0}, {200, 200}, white, "Image/Test/white");
    tilted->setRotation(45);
    engine::Node* scaled = box("Scaled", {0, -500}, {100, 100}, white, "Image/Test/halves");
    scaled->setScale(3);
    box("Png", {-300, -500}, {100, 100}, white, "Image/Test/dot");
    draw();

    // Half green is 127.5 of 255, so about 0x80.
    EXPECT_TRUE(near(atWorld(-300, 600), 0xff8000, 3));
    EXPECT_TRUE(near(atWorld(0, 600), 0x808080, 3)) << "half alpha over black";
    EXPECT_TRUE(near(atWorld(250, 600), kBlue));
    EXPECT_TRUE(near(atWorld(350, 600), kYellow));
    EXPECT_TRUE(near(atWorld(-300, -50), kBlue));
    EXPECT_TRUE(near(atWorld(-300, 50), kYellow));
    EXPECT_TRUE(near(atWorld(-50, 0), kYellow)) << "scale x -1 mirrors";
    EXPECT_TRUE(near(atWorld(50, 0), kBlue));
    // Turned by 45 degrees, the square reaches 141 units from its centre along the axes. 130 up is
    // inside that, while 90 across and 90 up add to 180 and lie outside.
    EXPECT_TRUE(near(atWorld(300, 130), kWhite)) << "a corner of the turned square reaches above its rect";
    EXPECT_TRUE(near(atWorld(390, 90), kBlack)) << "and its rect's corner is left empty";
    // Unscaled, the box would end 50 units from its centre; at three times the size it ends at
    // 150, so 120 is inside only if the scale worked.
    EXPECT_TRUE(near(atWorld(-120, -500), kBlue)) << "scale 3 makes 100 units 300";
    EXPECT_TRUE(near(atWorld(120, -500), kYellow));
    EXPECT_TRUE(near(atWorld(-300, -500), kGreen)) << "PNG sprites load too";
}

TEST_F(DrawTest, PreserveAspectFitsTheSpriteInsideItsRect) {
    engine::Node* n = box("Wide", {0, 0}, {400, 400}, white, "Image/Test/wide");
    image(n)->preserveAspect = true;
    draw();
    EXPECT_TRUE(near(atWorld(0, 0), kWhite));
    // The sprite keeps its 2:1 shape as 400 x 200, so it ends 100 above and below the centre: 90
    // is inside and 150 outside.
    EXPECT_TRUE(near(atWorld(190, 90), kWhite));
    EXPECT_TRUE(near(atWorld(0, 150), kBlack)) << "a 2:1 sprite in a square leaves bands above and below";
    EXPECT_TRUE(near(atWorld(0, -150), kBlack));
}

TEST_F(DrawTest, FilledImagesDrawOnlyTheirAmount) {
    engine::Node* h = box("Horizontal", {-300, 500}, {400, 200}, white, "Image/Test/halves");
    image(h)->filled = true;
    // The rect runs from x -500 to -100, so half of it ends at -300, just where the sprite turns
    // from blue to yellow. Were the sprite squeezed into the filled part instead of cut, -320
    // would be yellow.
    image(h)->fillAmount = 0.5f;
    engine::Node* v = box("Vertical", {300, 500}, {200, 400}, red);
    image(v)->filled = true;
    image(v)->fillMethod = engine::FillMethod::Vertical;
    // The rect runs from y 300 to 700, and a quarter of it ends at 400, between the two points
    // checked.
    image(v)->fillAmount = 0.25f;
    engine::Node* r = box("Radial", {0, -300}, {400, 400}, red);
    image(r)->filled = true;
    image(r)->fillMethod = engine::FillMethod::Radial360;
    // A quarter covers the upper right part of the rect around (0, -300). The point (190, -110) is
    // about 269 from that centre, so a round fan of radius 200 would miss it.
    image(r)->fillAmount = 0.25f;
    engine::Node* none = box("Empty", {0, -800}, {200, 100}, red);
    image(none)->filled = true;
    image(none)->fillAmount = 0;
    draw();

    EXPECT_TRUE(near(atWorld(-450, 500), kBlue)) << "the left half shows the sprite's left half";
    EXPECT_TRUE(near(atWorld(-320, 500), kBlue));
    EXPECT_TRUE(near(atWorld(-250, 500), kBlack)) << "nothing right of the amount";
    EXPECT_TRUE(near(atWorld(300, 320), kRed)) << "vertical fills from the bottom";
    EXPECT_TRUE(near(atWorld(300, 420), kBlack));
    EXPECT_TRUE(near(atWorld(100, -200), kRed)) << "a quarter turn clockwise from twelve o'clock";
    EXPECT_TRUE(near(atWorld(-100, -200), kBlack));
    EXPECT_TRUE(near(atWorld(100, -400), kBlack));
    EXPECT_TRUE(near(atWorld(190, -110), kRed)) << "the fan reaches the rect's corner";
    EXPECT_TRUE(near(atWorld(0, -800), kBlack));
}

TEST_F(DrawTest, ClippingNodesCutTheirChildrenAndTheCanvasCutsEverything) {
    // Fully transparent, the viewport adds no colour and only cuts what is below it, at 150 units
    // from the centre.
    engine::Node* view = box("Viewport", {0, 0}, {300, 300}, {0, 0, 0, 0});
    view->setClipsChildren(true);
    engine::Node* content = box("Content", {0, 0}, {900, 900}, red, "", view);
    // Reaches 500 to each side, so (300, 0) lies inside this node and its parent, and only the
    // viewport two levels up can cut it there.
    box("Deep", {0, 0}, {1000, 100}, blue, "", content);
    draw();
    EXPECT_TRUE(near(atWorld(100, 100), kRed));
    EXPECT_TRUE(near(atWorld(0, 0), kBlue));
    EXPECT_TRUE(near(atWorld(200, 200), kBlack)) << "outside the viewport";
    EXPECT_TRUE(near(atWorld(300, 0), kBlack)) << "grandchildren are clipped too";
}

TEST_F(DrawTest, MissingAndUnreadableSpritesAreLoggedOnceAndDrawNothing) {
    box("Missing", {-200, 0}, {200, 200}, white, "Image/Test/nothing");
    box("Broken", {200, 0}, {200, 200}, white, "Image/Test/broken");
    draw();
    // The second draw meets the same faults again, so the counts below would be 2 if they were
    // logged at each draw.
    draw();
    EXPECT_TRUE(near(atWorld(-280, 80), kBlack)) << "the background shows through";
    EXPECT_TRUE(near(atWorld(120, 80), kBlack));
    EXPECT_EQ(logLinesWith("Image/Test/nothing"), 1u);
    // Both sprites fail, yet just one line may carry this wording, so an absent file has to be
    // reported in other words.
    EXPECT_EQ(logLinesWith("cannot read sprite"), 1u);
    EXPECT_NE(logLinesWith("broken.svg"), 0u);
}

// Sprite and font files are read only up to their kind's size limit: a larger one is logged and
// left unused (the sprite drawn as nothing, the font looked for in the next folder).
TEST_F(DrawTest, SpritesAndFontsOverTheirSizeLimitAreRefusedUnread) {
    // The text ends inside an open SVG comment, so the spaces added next change the file's size
    // but not its picture.
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">"
                            "<rect width=\"100\" height=\"100\" fill=\"#ffffff\"/><!--";
    // The closing text has 9 characters. Leaving room for only 8 makes this file one byte larger
    // than the limit, while the next one, leaving 9, is exactly at it.
    std::ofstream(dir / "Image/Test/huge.svg") << svg << std::string(engine::FileLimit::kSprite - svg.size() - 8, ' ') << "--></svg>";
    std::ofstream(dir / "Image/Test/large.svg") << svg << std::string(engine::FileLimit::kSprite - svg.size() - 9, ' ') << "--></svg>";
    box("Huge", {-200, 0}, {200, 200}, white, "Image/Test/huge");
    box("Large", {200, 0}, {200, 200}, white, "Image/Test/large");
    draw();
    EXPECT_TRUE(near(atWorld(-280, 80), kBlack));
    EXPECT_TRUE(near(atWorld(120, 80), kWhite)) << "a sprite of the limit's size is drawn";
    EXPECT_EQ(logLinesWith("huge.svg is larger than " + std::to_string(engine::FileLimit::kSprite) + " bytes"), 1u);

    std::filesystem::create_directories(dir / "Fonts");
    std::ofstream(dir / "Fonts/DejaVuSans.ttf").close();
    // Stretching an empty file is enough, as its content must not matter: the log has to blame the
    // size, not a font that can't be parsed.
    std::filesystem::resize_file(dir / "Fonts/DejaVuSans.ttf", engine::FileLimit::kFont + 1);
    // Made only for what it logs while it looks for its fonts.
    const backend::FontLibrary fonts(dir);
    EXPECT_EQ(logLinesWith("cannot read font " + (dir / "Fonts/DejaVuSans.ttf").string() + " (" +
                           (dir / "Fonts/DejaVuSans.ttf").string() + " is larger than"),
              1u);
}

TEST_F(DrawTest, PressedButtonsDarkenAndSwitchedOffControlsTurnGrey) {
    engine::Node* pressed = box("Pressed", {-300, 0}, {200, 200}, white, "Image/Test/white");
    pressed->addComponent<engine::Button>();
    engine::Node* off = box("Off", {0, 0}, {200, 200}, white, "Image/Test/halves");
    off->addComponent<engine::Button>()->interactable = false;
    engine::Node* offPlain = box("OffPlain", {300, 0}, {200, 200}, red);
    offPlain->addComponent<engine::Toggle>()->interactable = false;
    // The button counts as pressed until the pointerUp below, so this draw falls within the press.
    // Input takes canvas points, hence the conversion.
    scene->input().pointerDown(0, scene->worldToCanvas({-300, 0}));
    draw();

    const Uint32 p = atWorld(-300, 0);
    EXPECT_LT(p & 0xFF, 0xE0u) << "pressed is darker than white";
    EXPECT_GT(p & 0xFF, 0xA0u) << "but only slightly";
    // Grey means three equal channels. The points are the blue half, the yellow half and the plain
    // red box, each far from grey when drawn normally.
    for (Uint32 c : {atWorld(-50, 0), atWorld(50, 0), atWorld(300, 0)}) {
        EXPECT_EQ((c >> 16) & 0xFF, c & 0xFF) << std::hex << c;
        EXPECT_EQ((c >> 8) & 0xFF, c & 0xFF) << std::hex << c;
    }
    // One flat grey for the whole sprite would pass the loop above, but not this.
    EXPECT_NE(atWorld(-50, 0), atWorld(50, 0)) << "grey keeps the sprite's light and dark";

    scene->input().pointerUp(0, scene->worldToCanvas({-300, 0}));
    draw();
    // After the release the same box is white again, so the darkening must not stay in the image's
    // own colour.
    EXPECT_TRUE(near(atWorld(-300, 0), kWhite));
}

TEST_F(DrawTest, MeshesUseTheirVertexColoursAndBadIndicesDrawNothing) {
    engine::Node* tri = box("Triangle", {-250, 0}, {400, 400}, white);
    const Color g{0, 1, 0, 1};
    // Positions are relative to the node's centre, and the last value of each vertex is its
    // colour. The image itself is white, so green can only come from the vertices.
    image(tri)->meshVertices = {{{-200, -200}, {0, 0}, g}, {{200, -200}, {1, 0}, g}, {{0, 200}, {0.5f, 1}, g}};
    image(tri)->meshIndices = {0, 1, 2};
    engine::Node* bad = box("Bad", {250, 0}, {400, 400}, white);
    image(bad)->meshVertices = image(tri)->meshVertices;
    // There are three vertices, so index 7 points past the end and the triangle has to be dropped.
    image(bad)->meshIndices = {0, 1, 7};
    draw();
    EXPECT_TRUE(near(atWorld(-250, -100), kGreen));
    // This point is inside the node's rect but outside the triangle, which is only 25 units wide
    // to each side of its middle at that height.
    EXPECT_TRUE(near(atWorld(-400, 150), kBlack)) << "the mesh replaces the rect";
    // Both the rect and a sound triangle would cover this point, so black shows that neither was
    // drawn.
    EXPECT_TRUE(near(atWorld(250, -100), kBlack));
    EXPECT_EQ(logLinesWith("index out of range"), 1u);
}

TEST_F(DrawTest, ParticlesFlyAsTintedSquares) {
    engine::Node* n = scene->createNode("Burst");
    auto* fx = n->addComponent<engine::ParticleEffect>();
    fx->color = {1, 1, 0, 1};
    fx->burstCount = 40;
    fx->startSize = 60;
    fx->lifetime = 1;
    fx->play();
    // A tenth of a second into a life of one second, the squares are on their way and still alive.
    scene->tick(0.1f);
    draw();
    int lit = 0;
    // Samples every third pixel of a 300 x 300 square around the middle, 10,000 in all, and counts
    // the yellow ones, so the test doesn't depend on where a single particle flies. One square of
    // the starting size is 30 pixels wide and can hold about 100 samples.
    for (int y = 330; y < 630; y += 3)
        for (int x = 120; x < 420; x += 3) {
            const Uint32 p = atPixel(x, y);
            lit += ((p >> 16) & 0xFF) > 0x80 && ((p >> 8) & 0xFF) > 0x80 && (p & 0xFF) < 0x40 ? 1 : 0;
        }
    EXPECT_GT(lit, 20);
    // Two more seconds take the particles well past their lifetime.
    scene->tick(2);
    draw();
    EXPECT_TRUE(near(atWorld(0, 0), kBlack)) << "spent particles vanish";
}

// Text tests find out where letters landed by looking for red pixels, so the labels are red and
// nothing else in these scenes should be.
class TextDrawTest : public DrawTest {
protected:
    // A skip in SetUp keeps the test's body from running, so the tests themselves needn't check
    // for a font.
    void SetUp() override {
        if (!fontAvailable()) GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    engine::Text* label(const std::string& name, engine::Vec2 pos, engine::Vec2 size, const std::string& s,
                        engine::TextAlign align, engine::Node* parent = nullptr) {
        auto* t = placed(name, pos, size, parent)->addComponent<engine::Text>();
        t->text = s;
        t->align = align;
        t->color = red;
        t->fontSize = 60;
        return t;
    }
    // The box of red ink in the window, in world units: left, right, top, bottom.
    struct Ink {
        // The edges start inside out, so `any` is false until the first red pixel pulls them into
        // order.
        float left = 1e9f, right = -1e9f, top = -1e9f, bottom = 1e9f;
        bool any() const { return right >= left; }
    };
    Ink ink() const {
        Ink k;
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x) {
                const Uint32 p = atPixel(x, y);
                // Keeps pixels with at least half red and little blue. Faint edges of smoothed
                // letters over black fall out, so the box can be a little tighter than the glyphs.
                if (((p >> 16) & 0xFF) < 0x80 || (p & 0xFF) > 0x40) continue;
                // Undoes atWorld for the 540 x 960 surface, where a pixel is two units: pixel
                // (270, 480) is world (0, 0). On another surface size these numbers would be
                // wrong.
                const float wx = x * 2.f - 540, wy = 960 - y * 2.f;
                k.left = std::min(k.left, wx), k.right = std::max(k.right, wx);
                k.top = std::max(k.top, wy), k.bottom = std::min(k.bottom, wy);
            }
        return k;
    }
};

TEST_F(TextDrawTest, AlignmentPlacesTheTextInsideItsRect) {
    struct Case {
        engine::TextAlign align;
        const char* what;
    };
    for (Case c : {Case{engine::TextAlign::TopLeft, "top left"}, Case{engine::TextAlign::Center, "centre"},
                   Case{engine::TextAlign::BottomRight, "bottom right"}}) {
        engine::Text* t = label("Label", {0, 0}, {800, 400}, "Merge", c.align);
        draw();
        // The label goes so that the next case starts with an empty scene. Its picture can still
        // be measured below, since the surface changes only with a draw.
        t->node()->destroy();
        scene->tick(0);
        const Ink k = ink();
        ASSERT_TRUE(k.any()) << c.what;
        const float middle = (k.left + k.right) / 2, height = (k.top + k.bottom) / 2;
        switch (c.align) {
            case engine::TextAlign::TopLeft:
                // The rect reaches 400 to each side and 200 up and down. The ink has to start
                // within 20 of the left edge and within 60 of the top, which allows for the space
                // a font keeps above its letters.
                EXPECT_LT(k.left, -380) << c.what;
                EXPECT_GT(k.top, 140) << c.what;
                break;
            case engine::TextAlign::Center:
                EXPECT_NEAR(middle, 0, 12) << c.what;
                EXPECT_NEAR(height, 0, 16) << c.what;
                break;
            default:
                EXPECT_GT(k.right, 380) << c.what;
                EXPECT_LT(k.bottom, -150) << c.what;
                break;
        }
    }
}

TEST_F(TextDrawTest, WrappedTextStaysInsideItsWidthAndAnUnwrappedLineFitsOnOneLine) {
    const std::string s = "Merge equal cards to double them and reach 2048";
    engine::Text* t = label("Wrapped", {0, 300}, {400, 600}, s, engine::TextAlign::Center);
    draw();
    Ink k = ink();
    // The rect ends at 200; the extra 4 units are two pixels of slack for smoothing and rounding.
    EXPECT_GE(k.left, -204);
    EXPECT_LE(k.right, 204);
    EXPECT_GT(k.top - k.bottom, 200) << "several lines";

    // The same label is changed in place, so this also checks that the renderer doesn't reuse the
    // wrapped picture.
    t->wrap = false;
    draw();
    k = ink();
    EXPECT_GE(k.left, -204) << "one line, shrunk and cut to the rect";
    EXPECT_LE(k.right, 204);
    EXPECT_LT(k.top - k.bottom, 60);
}

TEST_F(TextDrawTest, AFittedLabelShrinksWithinItsRectAndAScrollingLineShowsItsEnd) {
    engine::Text* t = label("Balance", {0, 0}, {200, 60}, "$199.99", engine::TextAlign::Center);
    t->fontSize = 60;
    draw();
    Ink k = ink();
    EXPECT_GE(k.left, -102);
    EXPECT_LE(k.right, 102);
    EXPECT_LE(k.top - k.bottom, 62) << "one line";
    // Fitting inside the rect alone would also pass with tiny letters, so the ink has to fill more
    // than three quarters of the 200 units.
    EXPECT_GT(k.right - k.left, 150) << "shrunk no further than it must";

    t->text = "someone.with.a.rather.long.address@example.com";
    // With this overflow the line is moved instead of shrunk, so the left edge is where the clip
    // to the rect shows.
    t->overflow = engine::TextOverflow::ScrollToEnd;
    t->wrap = false;
    t->align = engine::TextAlign::Left;
    draw();
    k = ink();
    EXPECT_GE(k.left, -101) << "clipped to the rect";
    EXPECT_GT(k.right, 90) << "the end of the line is in view";
}

TEST_F(TextDrawTest, APrefetchedLayoutsTextsAreRenderedBeforeItFirstShows) {
    engine::PrefabNode layout;
    layout.size = {800, 600};
    // Adds a node with one red text to the layout, which at this point is only a description and
    // not yet part of the scene.
    const auto child = [&](const std::string& s, engine::Vec2 pos, float scale) {
        engine::PrefabNode n;
        n.position = {pos.x, pos.y, 0};
        n.scale = {scale, scale, 1};
        n.size = {500, 80};
        auto t = std::make_shared<engine::Text>();
        t->text = s;
        t->fontSize = 60;
        t->color = red;
        n.widgets.push_back(t);
        layout.children.push_back(n);
    };
    child("Daily Bonus", {0, 200}, 1);
    child("Come back every day for bigger rewards", {0, 0}, 1);  // shrunk by the fit rule
    child("Day 1", {0, -200}, 0.7f);                              // in a scaled node
    // Takes the same letterbox as draw, because the scale decides the pixel size at which a text
    // is rendered.
    renderer->prefetch(layout, backend::Letterbox::fit(surface->w, surface->h));
    for (int frame = 0; frame < 3; ++frame) draw();  // the loading bar's frames: a text at least after each
    // Read after the warm-up frames, so that a difference later can only come from the frame that
    // first shows the layout.
    const std::size_t before = renderer->textsRenderedForDraws();
    engine::buildPrefab(*scene, layout, scene->root());
    scene->tick(0);
    draw();
    EXPECT_EQ(renderer->textsRenderedForDraws(), before) << "the first frame showing them found them made";
    // Equal counts would also result from drawing no text at all; the ink rules that out.
    EXPECT_TRUE(ink().any());
}

// Past its open fonts, the library gives a font of another size the new one: measured and drawn
// exactly as a font opened at that size.
TEST_F(TextDrawTest, AFontTakingANewSizeMeasuresAndDrawsAsOneOpenedAtIt) {
    backend::FontLibrary reused(dir), fresh(dir);
    // Asks for 31 sizes in a row so that the library runs past the fonts it keeps open, while
    // `fresh` is asked for only three.
    for (int size = 10; size <= 40; ++size) ASSERT_NE(reused.font(size, true), nullptr);
    // Puts the measured size, the line spacing and each pixel into one list, so a single
    // comparison covers measuring and drawing. Rows are stepped by pitch, which leaves padding
    // bytes out.
    const auto picture = [](TTF_Font* font) {
        const char* text = "Keep collecting and cash out to PayPal!";
        int w = 0, h = 0;
        TTF_SizeUTF8(font, text, &w, &h);
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, text, SDL_Color{255, 255, 255, 255});
        std::vector<Uint32> out{Uint32(w), Uint32(h), Uint32(TTF_FontLineSkip(font)), Uint32(s->w), Uint32(s->h)};
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) out.push_back(static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x]);
        SDL_FreeSurface(s);
        return out;
    };
    for (int size : {12, 30, 40}) EXPECT_EQ(picture(reused.font(size, true)), picture(fresh.font(size, true))) << size;
}

// In the window, texts are fitted and rendered on the worker: one that shows at rest is waited for
// when the frame comes to it; one whose size changes (a panel scaling in) is not, and is drawn from
// that bitmap scaled while it moves, getting its own once it holds still.
TEST_F(TextDrawTest, TextsAreMadeOnTheWorkerAndLookTheSameAtRest) {
    // Every other pixel both ways, a quarter of the surface, is compared to keep the lists short.
    const auto pixels = [this] {
        std::vector<Uint32> out;
        for (int y = 0; y < surface->h; y += 2)
            for (int x = 0; x < surface->w; x += 2) out.push_back(atPixel(x, y));
        return out;
    };
    engine::Node* panel = scene->createNode("Panel");
    label("Title", {0, 200}, {700, 100}, "Daily Tasks", engine::TextAlign::Center, panel);
    label("Hint", {0, 0}, {500, 80}, "Come back every day for bigger rewards", engine::TextAlign::Center, panel);
    // A new renderer has no texts from earlier frames and a count of zero, so each part of the
    // test starts from nothing.
    const auto windowRenderer = [this] {
        renderer = std::make_unique<backend::SceneRenderer>(sdl, *resources, surface);
        renderer->deferLargeBitmaps(true);
    };

    windowRenderer();
    draw();
    EXPECT_TRUE(ink().any()) << "shown at rest: drawn in its first frame";
    EXPECT_EQ(renderer->textsRenderedForDraws(), 0u) << "made on the worker";
    const auto shown = pixels();
    // Without the deferring switched on, this renderer makes its texts while drawing, which gives
    // the picture to compare with.
    renderer = std::make_unique<backend::SceneRenderer>(sdl, *resources, surface);
    draw();
    EXPECT_EQ(shown, pixels()) << "as made on the main thread";

    struct Case {
        float to;
        const char* what;
    };
    for (const Case c : {Case{1.f, "opening to full size"}, Case{0.7f, "opening to a scaled rest"}}) {
        windowRenderer();
        // Grows the panel from nothing in steps of a twentieth, one frame each, so its texts have
        // a new size in each frame.
        for (int step = 0; step <= 20; ++step) {
            panel->setScale(c.to * float(step) / 20);
            draw();
        }
        // Still moving, a little, until the worker's texts show.
        for (int i = 0; i < 400 && !ink().any(); ++i) {
            // Gives the worker time; 400 rounds of 5 ms limit the wait to about two seconds if no
            // text ever comes.
            SDL_Delay(5);
            // Alternates between the final scale and a thousandth less, so the size differs from
            // frame to frame. Held still, the text would be waited for, and the test would no
            // longer show what happens during movement.
            panel->setScale(c.to * (i % 2 ? 1.f : 0.999f));
            draw();
        }
        EXPECT_TRUE(ink().any()) << c.what << ": the worker's texts show while it moves";
        panel->setScale(c.to);
        // Draws at least once and at most three times, stopping as soon as the renderer has
        // nothing left to do.
        for (int i = 0; i < 3 && (i == 0 || !renderer->idle()); ++i) draw();  // the window draws a fallback bitmap's frame once more
        EXPECT_TRUE(renderer->idle()) << c.what;
        EXPECT_EQ(renderer->textsRenderedForDraws(), 0u) << c.what << ": nothing rendered on the main thread";
        const auto atRest = pixels();
        // The comparison picture comes from a renderer that meets the panel only at its final
        // scale, so a leftover scaled bitmap in the first picture would show as a difference.
        windowRenderer();
        for (int i = 0; i < 3 && (i == 0 || !renderer->idle()); ++i) draw();
        EXPECT_EQ(atRest, pixels()) << c.what << ": at rest as a window that never saw it move draws it";
    }
}

TEST_F(TextDrawTest, TheFocusedInputShowsABlinkingCaretAfterItsText) {
    engine::Node* field = scene->createNode("Field");
    field->setSize({800, 120});
    auto* input = field->addComponent<engine::InputField>();
    engine::Text* shown = label("Text", {0, 0}, {800, 120}, "", engine::TextAlign::Left, field);
    draw();
    EXPECT_FALSE(ink().any()) << "no caret without focus";

    scene->input().focus(input);
    draw();
    Ink k = ink();
    // The text is still empty, so the ink can only be the caret, drawn in red like the label.
    ASSERT_TRUE(k.any());
    EXPECT_LT(k.right, -380) << "an empty left-aligned input has its caret at the left edge";

    input->setText("abc");
    ASSERT_EQ(shown->text, "abc");
    draw();
    // Includes the caret behind the last letter, which is why the ink ends further left whenever
    // the caret is gone.
    const float textEnd = ink().right;
    EXPECT_GT(textEnd, -340);

    scene->tick(0.6f);  // the off half of the blink
    draw();
    EXPECT_LT(ink().right, textEnd);

    scene->input().focus(nullptr);
    // Time moves on again, so the check isn't made at the same moment of the blink as the last
    // one.
    scene->tick(0.6f);
    draw();
    EXPECT_LT(ink().right, textEnd) << "no caret once the edit has ended";
}

class LetterboxDrawTest : public DrawTest {
protected:
    // The height decides the scale, 960 / 1920 = 0.5, so the canvas is 540 pixels wide and (700 -
    // 540) / 2 = 80 are left on each side. Pixels 80 to 619 are canvas.
    LetterboxDrawTest() : DrawTest(700, 960) {}
};

TEST_F(LetterboxDrawTest, BarsStayEmptyEvenUnderNodesReachingPastTheCanvas) {
    // Far larger than the canvas, the box would colour the bars as well if drawing weren't cut at
    // the canvas edge.
    box("Huge", {0, 0}, {4000, 4000}, red);
    draw();
    EXPECT_TRUE(near(atPixel(10, 480), kBlack));
    EXPECT_TRUE(near(atPixel(690, 480), kBlack));
    EXPECT_TRUE(near(atPixel(100, 480), kRed));
    EXPECT_TRUE(near(atPixel(599, 480), kRed));
}

// Given the backdrop's gradient, the bars carry it on beside the canvas, top colour at its top.
TEST_F(LetterboxDrawTest, BarsCanCarryTheBackdropsGradient) {
    renderer->setBarGradient({0x20, 0x40, 0x80, 255}, {0x10, 0x20, 0x40, 255});
    box("Huge", {0, 0}, {4000, 4000}, red);
    draw();
    EXPECT_TRUE(near(atPixel(10, 1), 0x204080));
    EXPECT_TRUE(near(atPixel(690, 958), 0x102040));
    // Halfway down, each channel is midway between top and bottom: 0x20 and 0x10 give 0x18, 0x40
    // and 0x20 give 0x30, 0x80 and 0x40 give 0x60.
    EXPECT_TRUE(near(atPixel(10, 480), 0x183060));
    EXPECT_TRUE(near(atPixel(350, 480), kRed)) << "the canvas draws as before";
}

}  // namespace
