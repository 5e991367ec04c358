/*
 * Checks how text is made to fit a box: it keeps the asked size if it can, wraps where allowed,
 * shrinks down to a floor and then cuts with an ellipsis. Cases run through fitText with a simple
 * measure, so sizes can be worked out by hand, and results for a real box are measured again.
 */
#include <gtest/gtest.h>

#include "engine/TextFit.h"

namespace {

using engine::fitText;

// Half the pixel size a code point wide, lines 1.25 sizes apart: at 40 px a character is 20 wide.
const engine::TextMeasure kHalfEm{
    [](const std::string& s, int size) {
        int n = 0;
        // UTF-8 continuation bytes are not counted, so the three-byte ellipsis is one character
        // wide.
        for (unsigned char c : s) n += (c & 0xC0) != 0x80 ? 1 : 0;
        return n * size / 2;
    },
    [](int size) { return size * 5 / 4; }};

TEST(TextFit, ShrinksToTheLargestSizeThatFitsThenCutsWithAnEllipsis) {
    struct Case {
        const char* what;
        std::string text;
        bool wrap;
        int width, height;
        std::string drawn;
        int size;
        bool ellipsized;
    };
    const Case cases[] = {
        {"fits as it is", "$0.00", true, 200, 40, "$0.00", 40, false},
        {"a number is never broken: it shrinks onto one line", "$199.99", true, 100, 40, "$199.99", 28, false},
        {"a plaque's four digits", "2048", false, 60, 40, "2048", 30, false},
        {"words wrap before the text shrinks", "CASH OUT", true, 100, 100, "CASH\nOUT", 40, false},
        {"no word is cut while shrinking", "Withdrawal", true, 120, 100, "Withdrawal", 24, false},
        {"past the floor: an ellipsis", "someone.with.a.long.name@example.com", false, 200, 40,
         "someone.with.a.long\u2026", 20, true},
        {"past the floor, wrapped: the lines that fit, the last one cut", "one two three four five six", true, 100, 45,
         "one two\nthree fou\u2026", 20, true},
        {"an empty box draws as asked", "text", true, 0, 0, "text", 40, false},
    };
    for (const Case& c : cases) {
        // 40 is the asked size, 20 the floor. "$199.99" has 7 characters: 101 wide at size 29 but
        // 98 at 28, so 28 is the largest that fits 100.
        const auto f = fitText(c.text, 40, 20, c.wrap, c.width, c.height, kHalfEm);
        EXPECT_EQ(f.text, c.drawn) << c.what;
        EXPECT_EQ(f.pixelSize, c.size) << c.what;
        EXPECT_EQ(f.ellipsized, c.ellipsized) << c.what;
        if (c.width > 0) {
            std::size_t from = 0;
            // On the last line nl is npos: substr then stops at the end of the text, and the loop
            // ends.
            for (std::size_t nl = 0; nl != std::string::npos; from = nl + 1) {
                nl = f.text.find('\n', from);
                EXPECT_LE(kHalfEm.width(f.text.substr(from, nl - from), f.pixelSize), c.width) << c.what;
            }
            // The last line adds its size, not a skip: two lines at 20 take 25 + 20 = 45.
            EXPECT_LE((f.lineCount - 1) * kHalfEm.lineSkip(f.pixelSize) + f.pixelSize, c.height) << c.what;
        }
    }
}

TEST(TextFit, AFloorAboveTheSizeIsTheSize) {
    // At size 20 the six characters need 60; three and the ellipsis take exactly 40.
    const auto f = fitText("abcdef", 20, 30, false, 40, 40, kHalfEm);
    EXPECT_EQ(f.pixelSize, 20);
    EXPECT_EQ(f.text, "abc\u2026");
}

}  // namespace
