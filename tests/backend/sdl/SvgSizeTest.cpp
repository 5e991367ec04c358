/*
 * Runs svgSize() over a table of SVG openings, comparing whether a size was found and, if so, its
 * width and height.
 */
#include <gtest/gtest.h>

#include "backend/sdl/SvgSize.h"

namespace {

TEST(SvgSize, ReadsWidthAndHeightElseTheViewBox) {
    struct Case {
        const char* doc;
        bool found;
        float w, h;
    };
    // Sizes in cm or percent are not taken: the first falls back to the viewBox, the second has
    // none and fails. A viewBox with a zero side or a tag that never closes fails too.
    const Case cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="520" height="170" viewBox="0 0 52 17">)", true, 520, 170},
        {R"(<?xml version="1.0"?><svg width='64px' height='32px'>)", true, 64, 32},
        {R"(<svg viewBox="0 0 900 1100">)", true, 900, 1100},
        {R"(<svg width="10cm" height="5cm" viewBox="-5,-5 200,100">)", true, 200, 100},
        {R"(<svg stroke-width="3" viewBox="0 0 40 20">)", true, 40, 20},  // not a width attribute
        {R"(<svg width="100%" height="100%">)", false, 0, 0},
        {R"(<svg viewBox="0 0 0 10">)", false, 0, 0},
        {"not svg at all", false, 0, 0},
        {"<svg width=\"3\"", false, 0, 0},
    };
    for (const Case& c : cases) {
        float w = 0, h = 0;
        EXPECT_EQ(backend::svgSize(c.doc, w, h), c.found) << c.doc;
        if (c.found) {
            EXPECT_FLOAT_EQ(w, c.w) << c.doc;
            EXPECT_FLOAT_EQ(h, c.h) << c.doc;
        }
    }
}

}  // namespace
