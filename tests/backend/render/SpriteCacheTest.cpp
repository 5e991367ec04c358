/*
 * Checks which rasters are kept, reused or remade as frames go by. The LRU tests pass frame
 * numbers by hand and use entries without textures, so eviction follows from byte counts alone.
 * The sprite cache tests draw real sprites, where beginFrame() marks the passing of time and takes
 * in what the worker has finished, and get() answers with the best raster at hand. A size or turn
 * counts as held still once two frames running ask for it, so the order and number of calls decide
 * the results.
 */
#include <set>
#include <string>

#include <SDL.h>

#include "DrawFixture.h"
#include "backend/render/SpriteCache.h"
#include "backend/render/TextureLru.h"

namespace {

struct Entry {
    SDL_Texture* texture = nullptr;
    std::size_t bytes = 0;
};

TEST(TextureLru, EvictsTheLongestUnusedButNothingUsedThisFrame) {
    // The budget is 100 bytes, and the last argument of the calls below is the frame number.
    backend::TextureLru<std::string, Entry> lru(100);
    lru.insert("a", {nullptr, 40}, 1);
    lru.insert("b", {nullptr, 40}, 2);
    lru.insert("c", {nullptr, 40}, 3);
    EXPECT_EQ(lru.find(std::string("a"), 3), nullptr) << "over budget: the oldest goes";
    EXPECT_EQ(lru.bytesUsed(), 80u);
    // Finding an entry also marks it as used, so b now counts as newer than c, though c was
    // inserted later.
    ASSERT_NE(lru.find(std::string("b"), 4), nullptr);
    lru.insert("d", {nullptr, 40}, 4);
    EXPECT_EQ(lru.find(std::string("c"), 4), nullptr) << "b was used since c";
    EXPECT_NE(lru.find(std::string("b"), 4), nullptr);
    // b, d and e all carry frame 4, so 40 + 40 + 90 = 170 bytes stay despite the budget.
    lru.insert("e", {nullptr, 90}, 4);
    EXPECT_EQ(lru.size(), 3u) << "everything left is in use this frame: kept over budget";
    // With f there are 180 bytes; dropping b and d leaves 90 + 10, which fits the budget exactly.
    lru.insert("f", {nullptr, 10}, 5);
    EXPECT_EQ(lru.size(), 2u) << "a frame later, the oldest go until it fits";
    EXPECT_EQ(lru.bytesUsed(), 100u);
    EXPECT_NE(lru.find(std::string("e"), 5), nullptr);
}

TEST(TextureLru, AnEntryMadeAheadIsHeldOutsideTheBudgetUntilItsDrawOrForAWhile) {
    backend::TextureLru<std::string, Entry> lru(100);
    lru.insertUnused("next", {nullptr, 80}, 1);
    lru.insert("a", {nullptr, 60}, 2);
    // 60 + 40 fills the budget exactly, so a survives here only because the 80 held bytes are not
    // counted.
    lru.insert("b", {nullptr, 40}, 3);
    EXPECT_EQ(lru.size(), 3u) << "the held entry does not count against the budget";
    lru.touch(std::string("next"), 4);  // drawn as another draw's fallback bitmap: still held
    lru.insert("c", {nullptr, 50}, 5);
    EXPECT_TRUE(lru.contains(std::string("next")));
    EXPECT_FALSE(lru.contains(std::string("a"))) << "the oldest unheld one goes";
    ASSERT_NE(lru.find(std::string("next"), 6), nullptr);  // its own draw: an entry like any other
    // Once found, next counts like the others: d's 60 bytes leave room for 40, less than the 80 of
    // next, which is older.
    lru.insert("d", {nullptr, 60}, 7);
    EXPECT_FALSE(lru.contains(std::string("next")));

    lru.insertUnused("never", {nullptr, 80}, 8);
    // Frame 100 is 92 frames after the insert and still within the wait; frame 1000 is well past
    // it.
    lru.trim(0, 100);
    EXPECT_TRUE(lru.contains(std::string("never")));
    lru.trim(0, 1000);
    EXPECT_FALSE(lru.contains(std::string("never"))) << "a draw that never comes lets it go";
}

class SpriteCacheTest : public DrawTest {
protected:
    // Each call is one whole frame with a single request, so calling it twice with the same
    // arguments means a sprite at rest, even when the call sits inside an assertion.
    backend::SpriteTexture frame(float size, float degrees = 0) {
        cache.beginFrame();
        backend::SpriteRequest r;
        r.width = r.height = size;
        r.degrees = degrees;
        return cache.get("Image/Test/white", r);
    }
    backend::SpriteCache cache{sdl, *resources};
};

TEST_F(SpriteCacheTest, AStillSpriteGetsARasterOfItsSizeAndAMovingOneReusesTheNearest) {
    EXPECT_EQ(frame(100).width, 100) << "the first sight makes one at once";
    EXPECT_EQ(frame(110).width, 100) << "growing: the one there is, stretched";
    EXPECT_EQ(frame(120).width, 100);
    // 163 is 130 and a quarter more (162.5), rounded up. Stretching 100 to 120 was still accepted;
    // to 130 it is not.
    EXPECT_EQ(frame(130).width, 163) << "too small to stretch sharply: a larger one, with room";
    EXPECT_EQ(frame(140).width, 163);
    EXPECT_EQ(frame(140).width, 140) << "held still: exactly its size";
    // Rasters of 100, 140 and 163 exist by now, and 100 is the smallest that covers 90.
    EXPECT_EQ(frame(90).width, 100) << "shrinking: the smallest one that is large enough";
}

TEST_F(SpriteCacheTest, ATurnIsBakedInOnlyOnceItHoldsStill) {
    frame(100);
    const auto turning = frame(100, 30);
    EXPECT_EQ(turning.degrees, 0) << "the unturned raster, turned when drawn";
    const auto still = frame(100, 30);
    EXPECT_EQ(still.degrees, 30);
    // A 100-unit square turned by 30 degrees spans 100 * (cos 30 + sin 30) = 136.6, so 137 whole
    // pixels; the other two are the margin.
    EXPECT_EQ(still.width, 139) << "the turned square's bounds and a margin";
}

TEST_F(SpriteCacheTest, ATurnFirstSeenTurningGetsTheUnturnedRaster) {
    cache.deferLargeBitmaps(true);
    const auto first = frame(100, 30);
    EXPECT_EQ(first.degrees, 0) << "not one raster for each turn of a wheel";
    EXPECT_TRUE(first.fallback);
    // The first frame at 35 differs from the 30 before it and counts as turning; the second, in
    // the next assertion, repeats it and counts as still.
    EXPECT_EQ(frame(100, 35).texture, first.texture) << "still turning: the same one";
    EXPECT_EQ(frame(100, 35).degrees, 35) << "held still: turned in the raster";
}

TEST_F(SpriteCacheTest, ABitmapTooLargeForAFrameComesFromTheWorkerWithAFallbackUntilThen) {
    cache.deferLargeBitmaps(true);
    // The small one first: a frame's rasterising allowance is wall time, which the large one's
    // fallback bitmap could use up on a loaded machine.
    cache.beginFrame();
    backend::SpriteRequest small;
    small.width = small.height = 30;
    const auto dot = cache.get("Image/Test/wide", small);
    EXPECT_TRUE(dot.width == 30 && !dot.fallback) << "small ones are still made at once";
    backend::SpriteRequest large;
    large.width = large.height = 600;
    const auto first = cache.get("Image/Test/white", large);
    EXPECT_TRUE(first.fallback);
    // The full raster would be 600 * 600 = 360000 pixels.
    EXPECT_LE(first.width * first.height, 20000) << "a small raster, stretched";
    // No frame while waiting: a frame's start takes in what the worker has finished, and a fast
    // worker would leave nothing to wait for.
    for (int i = 0; i < 2000 && cache.idle(); ++i) SDL_Delay(5);
    EXPECT_FALSE(cache.idle()) << "the worker's raster is ready to replace the stand-in";
    const auto made = frame(600);
    EXPECT_EQ(made.width, 600);
    EXPECT_FALSE(made.fallback);
    EXPECT_TRUE(cache.idle());
}

// Over budget, a bitmap taken in from the worker at a frame's start pushes out what was used
// longest ago, never what is on screen (a panel's pictures coming in over the board).
TEST_F(SpriteCacheTest, ARasterFromTheWorkerNeverPushesOutWhatIsOnScreen) {
    cache.deferLargeBitmaps(true);
    backend::SpriteRequest large;
    large.width = large.height = 600;
    std::set<SDL_Texture*> onScreen;
    // Asks for a sprite and waits until its raster is finished but not yet taken in, so the
    // caller's next beginFrame() is the one that adds it to the cache.
    const auto madeOnTheWorker = [&](const char* sprite) {
        cache.beginFrame(onScreen);
        EXPECT_TRUE(cache.get(sprite, large).fallback);
        for (int i = 0; i < 2000 && cache.idle(); ++i) SDL_Delay(5);
        EXPECT_FALSE(cache.idle());
    };
    madeOnTheWorker("Image/Test/white");
    cache.beginFrame();
    const auto shown = cache.get("Image/Test/white", large);
    ASSERT_FALSE(shown.fallback);
    // Room for exactly one large raster, so taking in the second has to go over budget.
    cache.setBudget(shown.bytes);
    onScreen.insert(shown.texture);
    madeOnTheWorker("Image/Test/wide");
    // The white raster was not asked for in the frame before, so by age it would be the one to go;
    // being listed in onScreen keeps it.
    cache.beginFrame(onScreen);
    const auto still = cache.get("Image/Test/white", large);
    EXPECT_FALSE(still.fallback) << "kept, not made again";
    EXPECT_EQ(still.texture, shown.texture);
    EXPECT_FALSE(cache.get("Image/Test/wide", large).fallback);
}

TEST_F(SpriteCacheTest, APrefetchedRasterServesTheFirstDrawAtRest) {
    backend::SpriteRequest r;
    r.width = r.height = 64;
    r.tint = {255, 128, 0, 255};
    cache.prefetch("Image/Test/white", r);
    cache.prefetch("Image/Test/white", r);  // asked twice, made once
    cache.beginFrame();
    // The request is the prefetched one unchanged; size and tint have to match for the raster to
    // serve without a fallback.
    const auto drawn = cache.get("Image/Test/white", r);
    EXPECT_EQ(drawn.width, 64);
    EXPECT_TRUE(drawn.tinted);
    EXPECT_FALSE(drawn.fallback);
}

TEST_F(SpriteCacheTest, TintAndGreyAreBakedIntoTheRaster) {
    cache.beginFrame();
    backend::SpriteRequest r;
    r.width = r.height = 50;
    r.tint = {255, 128, 0, 255};
    const auto tinted = cache.get("Image/Test/white", r);
    // Nothing but grey changes between the two requests, so the differing textures show that it is
    // part of what tells rasters apart.
    r.grey = true;
    const auto grey = cache.get("Image/Test/white", r);
    EXPECT_TRUE(tinted.tinted);
    EXPECT_NE(tinted.texture, grey.texture);
    EXPECT_TRUE(tinted.opaque);
}

}  // namespace
