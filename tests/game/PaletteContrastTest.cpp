#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// WCAG relative luminance and contrast ratio of two "#rrggbb" colours.
double luminance(const std::string& hex) {
    const auto channel = [&](int at) {
        const double c = std::stoi(hex.substr(std::size_t(at), 2), nullptr, 16) / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(1) + 0.7152 * channel(3) + 0.0722 * channel(5);
}

double contrast(const std::string& a, const std::string& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::string art(const std::string& path) {
    std::stringstream text;
    text << std::ifstream(std::string(TWOFOLD_TEST_RESOURCES) + "/Image/" + path + ".svg").rdbuf();
    return text.str();
}

std::vector<std::string> all(const std::string& text, const std::string& pattern) {
    std::vector<std::string> found;
    const std::regex re(pattern);
    for (std::sregex_iterator m(text.begin(), text.end(), re), end; m != end; ++m) found.push_back((*m)[1]);
    return found;
}

std::string midway(const std::string& a, const std::string& b) {
    char out[8];
    const auto c = [&](int at) { return (std::stoi(a.substr(std::size_t(at), 2), nullptr, 16) + std::stoi(b.substr(std::size_t(at), 2), nullptr, 16)) / 2; };
    std::snprintf(out, sizeof out, "#%02x%02x%02x", c(1), c(3), c(5));
    return out;
}

constexpr double kMinimum = 3.0;

}  // namespace

// Each value's tile: its window (the second rect) against the outline around the white digits,
// and the digits against that outline; the shapes and digits themselves stay as they are.
TEST(PaletteContrast, CardDigitsStandOutFromTheirTile) {
    for (int value = 2; value <= 2048; value *= 2) {
        const std::string svg = art("CardIcon/" + std::to_string(value));
        const auto fills = all(svg, "<rect[^>]*fill=\"(#[0-9a-fA-F]{6})\"");
        const auto outlines = all(svg, "fill=\"none\" stroke=\"(#[0-9a-fA-F]{6})\"");
        ASSERT_GE(fills.size(), 2u) << value;
        ASSERT_EQ(outlines.size(), 1u) << value << ": one outline around the digits";
        EXPECT_NE(svg.find("fill=\"#ffffff\"/>"), std::string::npos) << value << ": white digits";
        EXPECT_GE(contrast(fills[1], outlines[0]), kMinimum) << value << " window " << fills[1] << " outline " << outlines[0];
        EXPECT_GE(contrast("#ffffff", outlines[0]), kMinimum) << value;
    }
    const auto big = all(art("CardIcon/Big"), "<rect[^>]*fill=\"(#[0-9a-fA-F]{6})\"");
    ASSERT_FALSE(big.empty());
    EXPECT_GE(contrast("#ffffff", big.front()), kMinimum) << "the number over the tile of 4096 and up";
}

// White labels sit in the middle of a button's face gradient. The grey face is the disabled look,
// which needs no contrast.
TEST(PaletteContrast, WhiteLabelsReadOnEveryButtonFace) {
    for (const char* face : {"blue", "green", "orange", "purple", "red"}) {
        const auto stops = all(art(std::string("UI/button_") + face), "stop-color=\"(#[0-9a-fA-F]{6})\"");
        ASSERT_GE(stops.size(), 2u) << face;
        EXPECT_GE(contrast("#ffffff", midway(stops[0], stops[1])), kMinimum) << face;
    }
}
