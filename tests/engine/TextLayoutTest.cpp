#include <gtest/gtest.h>

#include "engine/TextLayout.h"

namespace {

using engine::breakLines;
using Lines = std::vector<std::string>;

// Ten units a code point, so widths are easy to reason about.
int tenPerCodePoint(const std::string& s) {
    int n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80 ? 10 : 0;
    return n;
}

TEST(TextLayout, BreaksAtSpacesNewlinesAndInsideWordsThatCannotFit) {
    struct Case {
        const char* text;
        int width;
        Lines lines;
    };
    const Case cases[] = {
        {"tap to merge", 0, {"tap to merge"}},
        {"tap to merge", 60, {"tap to", "merge"}},
        {"tap to merge", 120, {"tap to merge"}},
        {"tap   to", 40, {"tap", "to"}},  // the spaces at a break are dropped
        {"  indent", 200, {"  indent"}},  // but not leading ones
        {"one\ntwo three", 0, {"one", "two three"}},
        {"one\r\n\ntwo", 100, {"one", "", "two"}},
        {"abcdefghij", 40, {"abcd", "efgh", "ij"}},
        {"go abcdefgh", 40, {"go", "abcd", "efgh"}},
        {"提现成功了", 30, {"提现成", "功了"}},     // CJK breaks between characters
        {"Cash 提现", 60, {"Cash 提", "现"}},
        {"", 100, {""}},
    };
    for (const Case& c : cases) EXPECT_EQ(breakLines(c.text, c.width, tenPerCodePoint), c.lines) << c.text << " @ " << c.width;
}

TEST(TextLayout, ANarrowerLineThanOneCharacterStillMakesProgress) {
    EXPECT_EQ(breakLines("abc", 5, tenPerCodePoint), (Lines{"a", "b", "c"}));
}

}  // namespace
