// Rows shared among threads: every row drawn once whoever draws, the pool's life from any thread,
// and large draws coming out pixel for pixel as drawn on one thread.
#include <SDL.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "backend/software/BitmapTexture.h"
#include "backend/software/BandPool.h"
#include "backend/software/SoftwareCanvas.h"

namespace {

using backend::BandPool;

// Runs one draw of `rows` rows and checks that each was done exactly once, by a valid band.
::testing::AssertionResult coversOnce(BandPool& bands, int rows, std::int64_t pixels) {
    std::vector<std::atomic<int>> done(std::size_t(std::max(rows, 0)));
    std::atomic<bool> badBand{false};
    bands.run(rows, pixels, [&](int band, int first, int last) {
        if (band < 0 || band >= bands.bands()) badBand = true;
        for (int y = first; y < last; ++y) ++done[std::size_t(y)];
    });
    if (badBand) return ::testing::AssertionFailure() << "a band outside 0.." << bands.bands() - 1;
    for (int y = 0; y < rows; ++y)
        if (done[std::size_t(y)] != 1) return ::testing::AssertionFailure() << "row " << y << " done " << done[std::size_t(y)] << " times";
    return ::testing::AssertionSuccess();
}

TEST(BandPoolTest, EveryRowIsDoneOnceWhateverTheDrawsSize) {
    BandPool four(4), alone(1);
    struct Case {
        BandPool& bands;
        int rows;
        std::int64_t pixels;
    };
    const Case cases[] = {
        {four, 0, 0},                      // nothing to draw
        {four, 1, 1 << 20},                // one row: nothing to share
        {four, 3, 1 << 20},                // fewer rows than bands
        {four, 1144, 1144 * 1144},         // the wheel
        {four, 1920, 1080 * 1920},         // a veil over the whole screen
        {four, 1920, 100},                 // narrow: stays on the caller's thread
        {alone, 1920, 1080 * 1920},        // no workers at all
    };
    for (const Case& c : cases) EXPECT_TRUE(coversOnce(c.bands, c.rows, c.pixels)) << c.rows << " rows, " << c.pixels << " pixels";
    // The same pool, draw after draw, does not lose a row between them.
    for (int i = 0; i < 200; ++i) ASSERT_TRUE(coversOnce(four, 97 + i, 1 << 20)) << "draw " << i;
}

TEST(BandPoolTest, TheWorkersTakeRowsWhileTheCallerIsBusyAndCountTheirCpuTime) {
    BandPool bands(4, 0);
    EXPECT_EQ(bands.workerCpuSeconds(), 0);
    std::atomic<bool> workerDrew{false};
    bands.run(64, 64, [&](int band, int, int) {
        if (band != 0) {
            workerDrew = true;
            return;
        }
        // The caller holds its first rows until a worker has drawn some (or gives up after 10 s).
        for (int i = 0; i < 10000 && !workerDrew; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    EXPECT_TRUE(workerDrew);
    const double afterDraw = bands.workerCpuSeconds();
    EXPECT_GT(afterDraw, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(bands.workerCpuSeconds(), afterDraw);  // parked workers spend nothing
}

TEST(BandPoolTest, APoolIsDestroyedWhileIdleAndServesOneThreadAfterAnother) {
    { BandPool never(4); }  // no draw: no thread was made
    {
        BandPool idle(4, 0);
        EXPECT_TRUE(coversOnce(idle, 500, 500));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the workers park again
    }
    BandPool bands(4, 0);
    for (int i = 0; i < 3; ++i) {
        bool covered = false;
        std::thread([&] { covered = coversOnce(bands, 800, 800); }).join();
        EXPECT_TRUE(covered) << "from thread " << i;
        EXPECT_TRUE(coversOnce(bands, 800, 800)) << "from the test's thread after thread " << i;
    }
    // Two threads at once: one shares its draw, the other draws alone; neither waits on the other.
    std::atomic<int> failures{0};
    std::vector<std::thread> callers;
    for (int t = 0; t < 2; ++t)
        callers.emplace_back([&] {
            for (int i = 0; i < 100; ++i)
                if (!coversOnce(bands, 300, 300)) ++failures;
        });
    for (std::thread& t : callers) t.join();
    EXPECT_EQ(failures, 0);
    // A band that draws again draws that inside itself, alone.
    std::atomic<int> inner{0};
    bands.run(64, 64, [&](int, int first, int last) {
        bands.run(last - first, 64, [&](int, int a, int b) { inner += b - a; });
    });
    EXPECT_EQ(inner, 64);
}

// Large draws into two outputs with the same start, one canvas sharing its rows with four threads
// and one drawing alone: after each draw both outputs hold the same pixels.
class BandedDrawTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 900, kHeight = 1100;

    struct Side {
        SDL_Surface* output = nullptr;
        SDL_Renderer* sdl = nullptr;
        std::unique_ptr<backend::SoftwareCanvas> canvas;
        SDL_Texture* texture = nullptr;  // translucent noise, blended
        SDL_Texture* opaque = nullptr;   // the same noise, copied without blending
    };

    BandedDrawTest() {
        std::mt19937 random(7);
        noise = SDL_CreateRGBSurfaceWithFormat(0, 640, 600, 32, SDL_PIXELFORMAT_ARGB8888);
        Uint32* texels = static_cast<Uint32*>(noise->pixels);
        for (int i = 0; i < noise->w * noise->h; ++i) {
            // Clear, solid and translucent texels in runs, as pictures have them.
            const Uint32 alpha = (i / 37) % 3 == 0 ? 0 : (i / 37) % 3 == 1 ? 255 : random() & 0xFF;
            texels[i] = alpha << 24 | (random() & 0xFFFFFF);
        }
        prepare(alone, aloneBands);
        prepare(banded, bandedBands);
    }
    ~BandedDrawTest() override {
        for (Side* s : {&alone, &banded}) {
            s->canvas.reset();
            SDL_DestroyTexture(s->texture);
            SDL_DestroyTexture(s->opaque);
            SDL_DestroyRenderer(s->sdl);
            SDL_FreeSurface(s->output);
        }
        SDL_FreeSurface(noise);
    }

    void prepare(Side& s, BandPool& bands) {
        s.output = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        std::mt19937 random(11);
        Uint32* pixels = static_cast<Uint32*>(s.output->pixels);
        for (int i = 0; i < kWidth * kHeight; ++i) pixels[i] = random();
        s.sdl = SDL_CreateSoftwareRenderer(s.output);
        s.canvas = std::make_unique<backend::SoftwareCanvas>(s.sdl, s.output, bands);
        s.texture = backend::bitmapTexture(s.sdl, noise);
        s.opaque = backend::bitmapTexture(s.sdl, noise);
        SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureBlendMode(s.opaque, SDL_BLENDMODE_NONE);
    }

    ::testing::AssertionResult samePixels() const {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const Uint32 a = static_cast<const Uint32*>(alone.output->pixels)[y * alone.output->pitch / 4 + x];
                const Uint32 b = static_cast<const Uint32*>(banded.output->pixels)[y * banded.output->pitch / 4 + x];
                if (a != b) {
                    char text[96];
                    std::snprintf(text, sizeof text, "pixel %d,%d: alone #%08x, in bands #%08x", x, y, a, b);
                    return ::testing::AssertionFailure() << text;
                }
            }
        return ::testing::AssertionSuccess();
    }

    BandPool aloneBands{1}, bandedBands{4, 0};
    SDL_Surface* noise = nullptr;
    Side alone, banded;
};

TEST_F(BandedDrawTest, LargeDrawsComeOutAsDrawnOnOneThread) {
    using backend::LocalRect;
    using backend::Modulation;
    using backend::UvRect;
    using engine::Affine;
    const Modulation plain{}, tinted{200, 90, 255, 170};
    const LocalRect quad{-320, -300, 640, 600};
    const UvRect whole{}, part{0.1f, 0.2f, 0.7f, 0.9f};
    // toPixel: local units (y up) to the output's pixels, turned by `degrees` and scaled by s.
    const auto at = [](float x, float y, float degrees, float s) { return Affine::trs({x, y}, degrees, {s, -s}); };
    struct Case {
        const char* name;
        std::function<bool(Side&)> draw;
    };
    const Case cases[] = {
        {"opaque fill", [](Side& s) { return s.canvas->fill({10, 20, 870, 1050}, {30, 60, 90, 255}); }},
        {"translucent fill", [](Side& s) { return s.canvas->fill({-50, 100, 1200, 700}, {200, 10, 90, 153}); }},
        {"blended copy", [&](Side& s) { return s.canvas->copy(s.texture, {0, 0, 640, 600}, {100, 200, 640, 600}, SDL_FLIP_NONE, plain); }},
        {"plain copy, modulated", [&](Side& s) { return s.canvas->copy(s.opaque, {0, 0, 640, 600}, {300, 40, 640, 600}, SDL_FLIP_NONE, tinted); }},
        {"blended copy, modulated, mirrored and upside down",
         [&](Side& s) { return s.canvas->copy(s.texture, {20, 10, 600, 580}, {-40, 500, 600, 580}, SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL, tinted); }},
        {"turned, nearest", [&](Side& s) {
             SDL_SetTextureScaleMode(s.texture, SDL_ScaleModeNearest);
             return s.canvas->drawTransformed(at(450, 550, 33, 1.2f), quad, s.texture, whole, plain);
         }},
        {"turned, bilinear, modulated", [&](Side& s) {
             SDL_SetTextureScaleMode(s.texture, SDL_ScaleModeLinear);
             return s.canvas->drawTransformed(at(420, 600, -71, 1.1f), quad, s.texture, whole, tinted);
         }},
        {"stretched, bilinear, a part", [&](Side& s) {
             SDL_SetTextureScaleMode(s.texture, SDL_ScaleModeLinear);
             return s.canvas->drawTransformed(at(450, 550, 0, 1.7f), quad, s.texture, part, plain);
         }},
        {"stretched, nearest, off the output's edges", [&](Side& s) {
             SDL_SetTextureScaleMode(s.texture, SDL_ScaleModeNearest);
             return s.canvas->drawTransformed(at(200, 900, 0, 2.3f), quad, s.texture, whole, plain);
         }},
        {"turned inside the renderer's clip", [&](Side& s) {
             SDL_SetTextureScaleMode(s.texture, SDL_ScaleModeLinear);
             const SDL_Rect clip{150, 333, 611, 517};
             SDL_RenderSetClipRect(s.sdl, &clip);
             const bool drawn = s.canvas->drawTransformed(at(450, 550, 200, 1.4f), quad, s.texture, whole, tinted) &&
                                s.canvas->fill({0, 0, 900, 1100}, {255, 255, 0, 77});
             SDL_RenderSetClipRect(s.sdl, nullptr);
             return drawn;
         }},
        {"kept in a layer and put back elsewhere", [](Side& s) {
             const auto layer = s.canvas->newLayer();
             return layer && s.canvas->save({0, 0, 900, 1100}, *layer) && s.canvas->fill({0, 0, 900, 1100}, {0, 0, 0, 255}) &&
                    s.canvas->restore({60, 70, 800, 1000}, *layer);
         }},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.draw(alone)) << c.name;
        ASSERT_TRUE(c.draw(banded)) << c.name;
        ASSERT_TRUE(samePixels()) << "after " << c.name;
    }
}

}  // namespace
