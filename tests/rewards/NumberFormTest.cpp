#include <gtest/gtest.h>

#include "data/DateText.h"
#include "rewards/NumberForm.h"

TEST(NumberForm, GroupedWritesFixedDecimalsWithThousandsCommas) {
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {0, 2, "0.00"},          {1234.5, 2, "1,234.50"},    {999.999, 2, "1,000.00"},
        {1234567.891, 3, "1,234,567.891"}, {-1234.5, 2, "-1,234.50"}, {100, 3, "100.000"},
        {0.125, 2, "0.12"},      {12345, 0, "12,345"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberForm::Grouped(c.value, c.decimals), c.text) << c.value;
}

// A float balance shows the cents it stands for, not its binary tail, with either count of decimals.
TEST(NumberForm, DollarsShowTheCentsOfTheBalance) {
    EXPECT_EQ(NumberForm::CashText(99999.99f, 99999.99f), "$99,999.990");
    EXPECT_EQ(NumberForm::Dollars(99999.99f, 2), "$99,999.99");
    EXPECT_EQ(NumberForm::Dollars(0.125, 2), "$0.13");
    EXPECT_EQ(NumberForm::CashText(1234.5f, 200.f), "$1,234.500");
}

TEST(NumberForm, CashTextTakesThreeDecimalsOnlyAbove180) {
    EXPECT_EQ(NumberForm::CashText(180.f, 180.f), "$180.00");
    EXPECT_EQ(NumberForm::CashText(180.5f, 180.5f), "$180.500");
    // The form follows the balance, not the value on its way there.
    EXPECT_EQ(NumberForm::CashText(90.25f, 180.5f), "$90.250");
    EXPECT_EQ(NumberForm::CashText(190.f, 179.99f), "$190.00");
    EXPECT_EQ(NumberForm::CashText(1234.5f, 150.f), "$1,234.50");
}

TEST(NumberForm, CountdownTextIsMinutesAndTwoDigitSeconds) {
    const struct {
        float seconds;
        const char* text;
    } cases[] = {{299.6f, "4:59"}, {61, "1:01"}, {5.2f, "0:05"}, {60, "1:00"}, {59.99f, "0:59"},
                 {3600, "60:00"}, {0, "0:00"},  {-3.5f, "0:00"}};
    for (const auto& c : cases) EXPECT_EQ(NumberForm::CountdownText(c.seconds), c.text) << c.seconds;
}

TEST(DateText, FormatAndParseTheStoredLocalForm) {
    const auto at = engine::WallClock::fromLocal({2024, 3, 9, 17, 5, 42});
    EXPECT_EQ(DateText::Format(at), "2024-03-09-17:05:42");
    EXPECT_EQ(DateText::Parse("2024-03-09-17:05:42"), at);
    engine::WallClock::freeze(engine::WallClock::fromLocal({2026, 1, 2, 3, 4, 5}));
    EXPECT_EQ(DateText::Now(), "2026-01-02-03:04:05");
    engine::WallClock::unfreeze();
}

TEST(DateText, ATextThatIsNoDateParsesAsNothing) {
    for (const char* bad : {"", "2024-03-09", "2024-03-09 17:05:42", "2024-13-09-17:05:42", "2024-03-00-17:05:42",
                            "2024-03-09-24:00:00", "2024-03-09-17:60:42", "2024-03-09-17:05:4x", "yyyy-MM-dd-HH:mm:ss",
                            "9999-12-31-23:59:59", "2262-04-12-00:00:00", "2200-01-01-00:00:00", "0001-01-01-00:00:00"}) {
        EXPECT_FALSE(DateText::Parse(bad).has_value()) << bad;
    }
    EXPECT_EQ(DateText::Format(*DateText::Parse("2199-12-31-23:59:59")), "2199-12-31-23:59:59");
}

// The clock holds nanoseconds in 64 bits: later years saturate instead of overflowing.
TEST(DateText, MomentsBeyondTheClocksYearsSaturate) {
    const auto last = engine::WallClock::fromLocal({9999, 12, 31, 23, 59, 59});
    EXPECT_EQ(last, engine::WallClock::fromLocal({2300, 1, 1, 0, 0, 0}));
    EXPECT_LE(engine::WallClock::toLocal(last).year, 2200);
    EXPECT_GT(last + std::chrono::hours(24 * 365), last) << "a cooldown added to it still fits";
    const auto first = engine::WallClock::fromLocal({1, 1, 1, 0, 0, 0});
    EXPECT_GE(engine::WallClock::toLocal(first).year, 1899);
}
