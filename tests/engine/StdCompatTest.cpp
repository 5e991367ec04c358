/*
 * Compares the portable number conversions with the standard library's, which serve as the
 * reference. Each value or text goes through both, and the results must agree in written
 * characters, error code, stopping position and value read. A few direct checks cover a buffer
 * that is too small and the copying of bit patterns between types.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/StdCompat.h"

namespace {

// The portable stand-ins (what the browser build uses) must write and read exactly what the
// desktop's standard library does.
template <class T>
std::string written(T value, std::chars_format* format, bool portable) {
    // Large enough for the longest fixed form here: 5e-324 takes 326 characters, "0." and 324
    // decimals.
    char buffer[512];
    std::to_chars_result r;
    if (portable)
        r = format ? compat::portable::to_chars(buffer, buffer + sizeof buffer, value, *format)
                   : compat::portable::to_chars(buffer, buffer + sizeof buffer, value);
    else
        r = format ? std::to_chars(buffer, buffer + sizeof buffer, value, *format)
                   : std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the text is cut at r.ptr.
    return r.ec == std::errc() ? std::string(buffer, r.ptr) : "error";
}

TEST(StdCompatTest, PortableFloatingTextMatchesTheStandardLibrary) {
    const std::vector<double> doubles{0.0,   -0.0,  1.0,    30.0,   29.99,  0.1,    1e-4,   123456.789, 1e20,
                                      1e21,  1e23,  5e-324, 1e-310, 2.5e15, -42.5,  1.0 / 3, 100.0,  0.001,
                                      1e300, 12345678901234567890.0, std::numeric_limits<double>::max(),
                                      std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    // Floats need their own list because shortest text depends on the type: 0.1f must give 0.1,
    // not the longer digits of the same value held as a double.
    const std::vector<float> floats{0.0f, 1.0f, 29.99f, 0.1f, 1e-4f, 3.4e38f, 1e-45f, 1234.5f, 16777216.0f, -7.25f, 0.3f};
    // The null entry selects the overload without a format, which picks the shorter of fixed and
    // scientific.
    std::vector<std::chars_format*> formats{nullptr};
    std::chars_format fixed = std::chars_format::fixed, scientific = std::chars_format::scientific;
    formats.push_back(&fixed);
    formats.push_back(&scientific);
    for (auto* format : formats) {
        for (double v : doubles) EXPECT_EQ(written(v, format, true), written(v, format, false)) << v;
        for (float v : floats) EXPECT_EQ(written(v, format, true), written(v, format, false)) << v;
    }
}

TEST(StdCompatTest, PortableWritingReportsATooSmallBuffer) {
    char buffer[4];
    // 12345.5 needs seven characters and the buffer has four. On this error ptr must be the end of
    // the buffer.
    const auto r = compat::portable::to_chars(buffer, buffer + sizeof buffer, 12345.5);
    EXPECT_EQ(r.ec, std::errc::value_too_large);
    EXPECT_EQ(r.ptr, buffer + sizeof buffer);
}

TEST(StdCompatTest, PortableReadingMatchesTheStandardLibrary) {
    // Some texts match only in part: "1.5abc" stops after three characters, "0x10" reads 0 and
    // stops at the x, and "1e" reads 1 and stops at the e. A leading space or plus sign is no
    // match at all.
    const std::vector<std::string> texts{"0",    "-0",    "29.99", "1e5",    "1.5abc", ".5",   "5.",    "-2.25e-3",
                                         "",     "-",     " 1",    "+1",     "0x10",   "abc",  "1e999", "-1e999",
                                         "1e-999", "1e-310", "inf", "-infinity", "nan", "e5",  "1e",    "3.4e38"};
    for (const auto& text : texts) {
        double mine = -1, theirs = -1;
        const auto a = compat::portable::from_chars(text.data(), text.data() + text.size(), mine);
        const auto b = std::from_chars(text.data(), text.data() + text.size(), theirs);
        EXPECT_EQ(a.ec, b.ec) << '"' << text << '"';
        EXPECT_EQ(a.ptr - text.data(), b.ptr - text.data()) << '"' << text << '"';
        // NaN is unequal even to itself, so it needs a test of its own.
        if (std::isnan(theirs)) {
            EXPECT_TRUE(std::isnan(mine)) << text;
        } else {
            EXPECT_EQ(mine, theirs) << '"' << text << '"';
        }

        // Read again as float because the limits differ: 1e-310 is a valid double but far below
        // the smallest float.
        float mineF = -1, theirsF = -1;
        const auto c = compat::portable::from_chars(text.data(), text.data() + text.size(), mineF);
        const auto d = std::from_chars(text.data(), text.data() + text.size(), theirsF);
        EXPECT_EQ(c.ec, d.ec) << '"' << text << "\" as float";
        EXPECT_EQ(c.ptr - text.data(), d.ptr - text.data()) << '"' << text << "\" as float";
        if (!std::isnan(theirsF)) {
            EXPECT_EQ(mineF, theirsF) << '"' << text << "\" as float";
        }
    }
}

TEST(StdCompatTest, BitCast) {
    // 1.0f has sign 0, stored exponent 127 and an empty fraction, which gives 0x3f800000.
    EXPECT_EQ(compat::bit_cast<std::uint32_t>(1.0f), 0x3f800000u);
    EXPECT_EQ(compat::bit_cast<double>(std::uint64_t{0x4000000000000000}), 2.0);
}

}  // namespace
