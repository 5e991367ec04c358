/*
 * Checks how an SVG's size and view box are read from its text, and that placed() rewrites a
 * document so that the rasteriser stretches or turns it. The parse cases need no pixels. The
 * placed ones go through rasterise(), which leaves a 32-bit surface for at() to sample at points
 * chosen away from colour borders. The last test also scans the game's own art for gradients that
 * would not survive placing.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <gtest/gtest.h>

#include "backend/render/SvgDocument.h"

namespace {

using backend::SvgDocument;

TEST(SvgDocument, ReadsTheSizeFromWidthAndHeightElseTheViewBox) {
    struct Case {
        const char* doc;
        bool found;
        float w, h, viewX, viewWidth;
    };
    // Width and height win over the view box, as 520 x 170 does over 52 x 17, and without a box
    // the view starts at 0 with the document's own width. Units such as cm fall back to the box,
    // and 1e39 is beyond a float's range, so it is no size.
    const Case cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="520" height="170" viewBox="0 0 52 17"></svg>)", true, 520, 170, 0, 52},
        {R"(<?xml version="1.0"?><svg width='64px' height='32px'><rect/></svg>)", true, 64, 32, 0, 64},
        {R"(<svg viewBox="-5,-5 900,1100"/>)", true, 900, 1100, -5, 900},
        {R"(<svg width="10cm" height="5cm" viewBox="0 0 200 100"></svg>)", true, 200, 100, 0, 200},
        {R"(<svg stroke-width="3" viewBox="0 0 40 20"></svg>)", true, 40, 20, 0, 40},  // not a width attribute
        {R"(<svg width="100%" height="100%"></svg>)", false, 0, 0, 0, 0},
        {R"(<svg viewBox="0 0 0 10"></svg>)", false, 0, 0, 0, 0},
        {R"(<svg width="1e39" height="5" viewBox="0 0 inf 10"></svg>)", false, 0, 0, 0, 0},  // no finite size
        {R"(<svg width="8" height="5" viewBox="nan 0 10 10"></svg>)", true, 8, 5, 0, 8},      // the box is ignored
        {R"(<svg width="3" height="3"><rect/>)", false, 0, 0, 0, 0},  // never closed
        {"not svg at all", false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const auto d = SvgDocument::parse(c.doc);
        // An assertion rather than an expectation, because the lines below read through d.
        ASSERT_EQ(d.has_value(), c.found) << c.doc;
        if (!d) continue;
        EXPECT_FLOAT_EQ(d->width, c.w) << c.doc;
        EXPECT_FLOAT_EQ(d->height, c.h) << c.doc;
        EXPECT_FLOAT_EQ(d->viewX, c.viewX) << c.doc;
        EXPECT_FLOAT_EQ(d->viewWidth, c.viewWidth) << c.doc;
    }
}

// The placed document, rasterised as the sprite cache does it.
class PlacedSvg : public ::testing::Test {
protected:
    void TearDown() override {
        if (s) SDL_FreeSurface(s);
    }
    void rasterise(const std::string& doc, int w, int h) {
        // SDL reads the text in place without copying it, so doc has to live until the source is
        // closed. The loader does not close the source itself.
        SDL_RWops* source = SDL_RWFromConstMem(doc.data(), int(doc.size()));
        SDL_Surface* raw = IMG_LoadSizedSVG_RW(source, w, h);
        SDL_RWclose(source);
        ASSERT_TRUE(raw);
        if (s) SDL_FreeSurface(s);
        // A fixed format, so that at() returns 0xAARRGGBB whatever format the loader chose.
        s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(raw);
    }
    Uint32 at(int x, int y) const { return static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x]; }
    // Blue on the left, yellow on the right, in a user space that does not start at 0.
    const SvgDocument halves = *SvgDocument::parse(
        R"(<svg width="10" height="10" viewBox="100 100 10 10"><rect x="100" y="100" width="5" height="10" fill="#0000ff"/>)"
        R"(<rect x="105" y="100" width="5" height="10" fill="#ffff00"/></svg>)");
    SDL_Surface* s = nullptr;
};

TEST_F(PlacedSvg, StretchesToAnyShape) {
    // The 10 x 10 view is stretched 20 times across and 4 times down, which puts the colour border
    // at x = 100, between the samples at 95 and 105.
    rasterise(halves.placed(200, 40, 0, 200, 40), 200, 40);
    ASSERT_EQ(s->w, 200);
    ASSERT_EQ(s->h, 40);
    EXPECT_EQ(at(5, 20), 0xff0000ffu);
    EXPECT_EQ(at(95, 35), 0xff0000ffu);
    EXPECT_EQ(at(105, 5), 0xffffff00u);
    EXPECT_EQ(at(195, 20), 0xffffff00u);
}

TEST_F(PlacedSvg, TurnsClockwiseInsideALargerCanvas) {
    rasterise(halves.placed(100, 100, 90, 100, 100), 100, 100);
    EXPECT_EQ(at(50, 10), 0xff0000ffu) << "the left half turns to the top";
    EXPECT_EQ(at(50, 90), 0xffffff00u);
    // The diagonal of a 100-pixel square is 141.4, so a 144-pixel canvas holds the turned square
    // with about 1.3 pixels to spare on each side.
    rasterise(halves.placed(100, 100, 45, 144, 144), 144, 144);
    EXPECT_EQ(at(72, 40) >> 24, 0xffu);
    EXPECT_EQ(at(3, 3) >> 24, 0u) << "the corners of the bounds stay clear";
    EXPECT_EQ(at(20, 72), 0xff0000ffu) << "the left corner is the blue half's";
}

// The rasteriser draws a gradient given in bounding-box units flat once the document is placed
// (scaled), so the game's art gives every gradient in user space; a placed one still shades.
TEST_F(PlacedSvg, GradientsShadeOnceScaledAndTheGameArtUsesUserSpaceOnly) {
    const auto sky = *SvgDocument::parse(
        R"svg(<svg width="100" height="200" viewBox="0 0 100 200"><defs><linearGradient id="g" gradientUnits="userSpaceOnUse" )svg"
        R"svg(x1="0" y1="0" x2="0" y2="200"><stop offset="0" stop-color="#0000ff"/><stop offset="1" stop-color="#ffff00"/>)svg"
        R"svg(</linearGradient></defs><rect width="100" height="200" fill="url(#g)"/></svg>)svg");
    rasterise(sky.placed(30, 60, 0, 30, 60), 30, 60);
    // Row 2 of 60 lies about 4% down, which leaves blue near 244, above 0xe0; row 57 is as close
    // to the other end, with blue near 11. A flat fill could not pass both.
    EXPECT_GT(at(15, 2) & 0xff, 0xe0u) << "blue at the top";
    EXPECT_LT(at(15, 57) & 0xff, 0x20u) << "yellow at the bottom";

    // [^>]* also matches line breaks, so a tag spread over several lines is found whole; closing
    // tags do not match.
    const std::regex gradient("<(linear|radial)Gradient\\b[^>]*>");
    int seen = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(TWOFOLD_RESOURCES "/Image")) {
        if (entry.path().extension() != ".svg") continue;
        std::stringstream text;
        text << std::ifstream(entry.path()).rdbuf();
        // The regex iterators point into this string, so it has to outlive the loop.
        const std::string svg = text.str();
        for (std::sregex_iterator m(svg.begin(), svg.end(), gradient), end; m != end; ++m, ++seen)
            EXPECT_NE(m->str().find("gradientUnits=\"userSpaceOnUse\""), std::string::npos) << entry.path() << ": " << m->str();
    }
    // Keeps the check from passing on nothing, should the pattern stop matching or the art move
    // elsewhere.
    EXPECT_GT(seen, 20);
}

}  // namespace
