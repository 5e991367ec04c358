#include <gtest/gtest.h>

#include "backend/software/PixelLayer.h"

namespace {

void paint(const backend::PixelLayer& layer, int top, int bottom, std::uint32_t pixel) {
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < layer.rows().width; ++x) layer.rows().row(y)[x] = pixel;
}

// Rows a layer no longer holds are given back; the rows it holds keep their pixels, also where a
// page is shared with a row given back.
TEST(PixelLayerTest, KeepsTheRowsItHoldsAndGivesBackTheRest) {
    // 1080 pixels a row: rows and pages do not line up.
    auto layer = backend::PixelLayer::make(1080, 400, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->residentBottom() - layer->residentTop(), 0) << "nothing written yet";
    paint(*layer, 0, 400, 0xff123456u);
    layer->wrote(0, 400);
    layer->hold(100, 201);
    EXPECT_EQ(layer->residentTop(), 100);
    EXPECT_EQ(layer->residentBottom(), 201);
    for (int y = 100; y < 201; ++y)
        for (int x : {0, 539, 1079}) ASSERT_EQ(layer->rows().row(y)[x], 0xff123456u) << "row " << y;
    // Written again where it was given back, it holds what was written.
    paint(*layer, 300, 310, 0xff654321u);
    layer->wrote(300, 310);
    EXPECT_EQ(layer->residentBottom(), 310);
    EXPECT_EQ(layer->rows().row(305)[7], 0xff654321u);
    layer->hold(0, 0);
    EXPECT_EQ(layer->residentBottom() - layer->residentTop(), 0);
}

TEST(PixelLayerTest, RefusesAnEmptySize) {
    EXPECT_FALSE(backend::PixelLayer::make(0, 10, SDL_PIXELFORMAT_ARGB8888));
    EXPECT_FALSE(backend::PixelLayer::make(10, -1, SDL_PIXELFORMAT_ARGB8888));
}

}  // namespace
