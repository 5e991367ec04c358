/*
 * Checks the arithmetic that fits a 1080 x 1920 canvas into a window: first scale and offsets for
 * several window sizes, then the conversions between pixels, canvas and world in one wide window.
 */
#include <gtest/gtest.h>

#include "backend/render/Letterbox.h"

namespace {

using backend::Letterbox;

TEST(Letterbox, FitsTheCanvasAndCentresItBetweenBars) {
    struct Case {
        int w, h;
        float scale, offsetX, offsetY;
    };
    // The smaller ratio wins. For 1920 x 1080 it is 1080 / 1920 = 0.5625, which makes the canvas
    // 607.5 pixels wide and leaves (1920 - 607.5) / 2 = 656.25 on each side.
    for (Case c : {Case{540, 960, 0.5f, 0, 0}, Case{1080, 1920, 1, 0, 0}, Case{1920, 1080, 0.5625f, 656.25f, 0},
                   Case{540, 1200, 0.5f, 0, 120}, Case{1, 1, 1.f / 1920, (1 - 1080.f / 1920) / 2, 0}}) {
        const Letterbox box = Letterbox::fit(c.w, c.h);
        EXPECT_FLOAT_EQ(box.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(box.offsetX, c.offsetX) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(box.offsetY, c.offsetY) << c.w << "x" << c.h;
    }
}

TEST(Letterbox, MapsPixelsToCanvasAndWorldBothWays) {
    const Letterbox box = Letterbox::fit(1920, 1080);  // bars left and right
    const engine::Vec2 corner = box.pixelToCanvas({656.25f, 0});
    EXPECT_FLOAT_EQ(corner.x, 0);
    EXPECT_FLOAT_EQ(corner.y, 0);
    const engine::Vec2 far = box.pixelToCanvas({1920 - 656.25f, 1080});
    EXPECT_FLOAT_EQ(far.x, 1080);
    EXPECT_FLOAT_EQ(far.y, 1920);
    const engine::Vec2 back = box.canvasToPixel(box.pixelToCanvas({700, 300}));
    EXPECT_FLOAT_EQ(back.x, 700);
    EXPECT_FLOAT_EQ(back.y, 300);

    // World: root at the canvas centre, y up.
    const engine::Affine w = box.worldToPixel();
    const engine::Vec2 centre = w.apply({0, 0});
    EXPECT_FLOAT_EQ(centre.x, 960);
    EXPECT_FLOAT_EQ(centre.y, 540);
    const engine::Vec2 topLeft = w.apply({-540, 960});
    EXPECT_FLOAT_EQ(topLeft.x, 656.25f);
    // A float comparison relative to zero would fail on the slightest rounding, hence the fixed
    // tolerance.
    EXPECT_NEAR(topLeft.y, 0, 1e-3);

    int x, y, cw, ch;
    box.canvasRect(x, y, cw, ch);
    // The canvas spans 656.25 to 1263.75; 608 whole pixels from 656 end at 1264 and cover it.
    EXPECT_EQ(x, 656);
    EXPECT_EQ(cw, 608);
    EXPECT_EQ(ch, 1080);
}

}  // namespace
