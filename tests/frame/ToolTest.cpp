/*
 * Checks the helper functions one by one, mostly with tables of input and expected result. The
 * date tests freeze the process-wide clock in their fixture; the others need no set-up. Much of
 * the weight lies on the edges: empty text, malformed patterns, very long input, numbers outside a
 * range and lists that cannot be arranged as asked.
 */
#include "frame/Tool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/WallClock.h"

namespace {

class ToolIsToday : public ::testing::Test {
protected:
    // Half past midnight is a telling moment: in zones east of Greenwich the UTC date is still the
    // day before, so a comparison in UTC would give the wrong answer. The date follows a leap day,
    // which makes 29 February yesterday.
    void SetUp() override { engine::WallClock::freeze(engine::WallClock::fromLocal({2024, 3, 1, 0, 30, 0})); }
    // The frozen clock is global and would otherwise leak into later tests.
    void TearDown() override { engine::WallClock::unfreeze(); }
};

TEST_F(ToolIsToday, ComparesTheLocalCalendarDay) {
    EXPECT_TRUE(Tool::IsToday("2024-03-01-00:00:00"));
    EXPECT_TRUE(Tool::IsToday("2024-03-01-23:59:59"));
    EXPECT_FALSE(Tool::IsToday("2024-02-29-00:30:00"));  // the same clock time yesterday
    EXPECT_FALSE(Tool::IsToday("2023-03-01-00:30:00"));
    EXPECT_FALSE(Tool::IsToday(""));
    // Now it is 2 March at 00:30, and the text that matched the frozen moment is a day old.
    engine::WallClock::advance(24 * 3600);
    EXPECT_FALSE(Tool::IsToday("2024-03-01-00:30:00"));
}

TEST_F(ToolIsToday, ATextOfAnotherFormIsNotToday) {
    // In turn: a space before the time, missing leading zeros, missing seconds, a sign in place of
    // a digit, full-width digits and plain words. Such texts give false and do not throw.
    for (const char* text : {"2024-03-01 00:30:00", "2024-3-1-00:30:00", "2024-03-01-00:30", "+024-03-01-00:30:00",
                             "２０２４-03-01-00:30:00", "garbage"})
        EXPECT_FALSE(Tool::IsToday(text)) << text;
}

TEST(Tool, DigitFilters) {
    EXPECT_EQ(Tool::RemoveNotNumber("Score:1250"), "1250");
    EXPECT_EQ(Tool::RemoveNotNumber("no digits"), "");
    EXPECT_EQ(Tool::RemoveNotNumber(""), "");
    EXPECT_EQ(Tool::RemoveNumber("a1b22c333"), "abc");
    // Characters of several bytes must come through whole, with just the ASCII digits cut out.
    EXPECT_EQ(Tool::RemoveNumber("金币100个"), "金币个");
}

struct EmailCase {
    const char* text;
    bool valid;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EmailCase. It prints the address in a failure.
void PrintTo(const EmailCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ToolCheckEmail : public ::testing::TestWithParam<EmailCase> {};

TEST_P(ToolCheckEmail, WholeTextMustBeOneMatch) { EXPECT_EQ(Tool::CheckEmail(GetParam().text), GetParam().valid); }

INSTANTIATE_TEST_SUITE_P(
    Cases, ToolCheckEmail,
    ::testing::Values(EmailCase{"player@example.com", true}, EmailCase{"first.last-1_x@mail.example.co", true},
                      EmailCase{"a@b.museum1", true},     // 7 letters: a run of 5, then a run of 2
                      EmailCase{"a@b.abcdef", false},     // 6 letters: the match stops after 5
                      EmailCase{"a@b.c", false},          // a final run needs 2
                      EmailCase{"player@localhost", false}, EmailCase{" player@example.com", false},
                      EmailCase{"player@example.com ", false}, EmailCase{"pla yer@example.com", false},
                      EmailCase{"player@@example.com", false}, EmailCase{"", false}, EmailCase{"   ", false},
                      EmailCase{"joueur@exämple.com", false}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Inputs of 100,000 characters show that matching neither exhausts the stack nor stalls. The two
// repeated patterns offer a great many places to split the text, the costly case for a matcher
// that backtracks.
TEST(Tool, CheckEmailCopesWithHostileInput) {
    const std::string longName(100000, 'a');
    EXPECT_TRUE(Tool::CheckEmail(longName + "@example.com"));
    EXPECT_FALSE(Tool::CheckEmail(longName));
    std::string nested;
    while (nested.size() < 100000) nested += "a.a-";
    EXPECT_FALSE(Tool::CheckEmail(nested + "@" + nested + "!"));
    std::string manyAts;
    while (manyAts.size() < 100000) manyAts += "a@a.";
    EXPECT_FALSE(Tool::CheckEmail(manyAts));
}

TEST(Tool, GetPathPointListsMatchesInOrder) {
    EXPECT_EQ(Tool::GetPathPoint("x1y22z333", R"(\d+)"), (std::vector<std::string>{"1", "22", "333"}));
    // The empty string is a second match: after "aaa" the pattern matches once more, with nothing,
    // at the end.
    EXPECT_EQ(Tool::GetPathPoint("aaa", "a*"), (std::vector<std::string>{"aaa", ""}));
    EXPECT_EQ(Tool::GetPathPoint("abc", R"(\d)"), std::nullopt);
    // Blank or empty text gives nullopt even where the pattern could match it, as ".*" could here.
    EXPECT_EQ(Tool::GetPathPoint(" \t", "."), std::nullopt);
    EXPECT_EQ(Tool::GetPathPoint("", ".*"), std::nullopt);

    engine::Log::clear();
    // A broken pattern is logged and gives nullopt; no exception reaches the caller.
    EXPECT_EQ(Tool::GetPathPoint("abc", "(unclosed"), std::nullopt);
    EXPECT_TRUE(engine::Log::contains("is not valid"));
}

TEST(Tool, CardNames) {
    // Ranks from 1 to 13 have names; 0, 14 and -1 lie just outside and give an empty one.
    const std::vector<std::pair<int, std::string>> ranks{{0, ""}, {1, "A"}, {2, "2"}, {10, "10"}, {11, "J"},
                                                         {12, "Q"}, {13, "K"}, {14, ""}, {-1, ""}};
    for (const auto& [rank, name] : ranks) EXPECT_EQ(Tool::SetSpriteName(rank), name) << rank;
    const std::vector<std::pair<int, std::string>> suits{{0, "方片"}, {1, "梅花"}, {2, "红桃"}, {3, "黑桃"}, {4, ""}, {-1, ""}};
    for (const auto& [suit, name] : suits) EXPECT_EQ(Tool::SetSpriteSuitName(suit), name) << suit;
}

std::vector<int> sizesOf(const std::vector<std::shared_ptr<CardInfo>>& cards) {
    std::vector<int> out;
    for (const auto& c : cards) out.push_back(c->size);
    return out;
}

TEST(Tool, AddDiscontinuousListSeparatesEqualSizes) {
    // Pairs of input and expected order. In the last case four 2s cannot be kept apart, since six
    // places hold at most three cards without two being neighbours; the call must still return all
    // six.
    const std::vector<std::pair<std::vector<int>, std::vector<int>>> cases{
        {{2, 4, 8}, {8, 4, 2}},
        {{}, {}},
        {{2, 2, 4}, {2, 4, 2}},           // the last card finds no place between others: in front
        {{2, 2, 4, 8}, {8, 2, 4, 2}},     // passes: 8, 4, 2; the last 2 goes between 8 and 4
        {{4, 4, 4}, {4, 4, 4}},           // no arrangement exists: the list still ends
        {{2, 4, 2, 4, 2, 2}, {2, 4, 2, 4, 2, 2}},
    };
    for (const auto& [sizes, expected] : cases) {
        std::vector<std::shared_ptr<CardInfo>> source;
        for (int size : sizes) source.push_back(std::make_shared<CardInfo>(CardInfo{0, size, 0, 0, 0}));
        // The call empties its argument, so the pointers are copied beforehand. The permutation
        // check compares addresses, and cloned cards would fail it.
        const auto kept = source;
        const auto result = Tool::AddDiscontinuousList(source);
        EXPECT_TRUE(source.empty());
        EXPECT_EQ(sizesOf(result), expected) << ::testing::PrintToString(sizes);
        EXPECT_TRUE(std::is_permutation(result.begin(), result.end(), kept.begin()));  // the same records
    }
}

TEST(Tool, RandomSortListKeepsTheElementsAndReachesEveryOrder) {
    EXPECT_TRUE(Tool::RandomSortList(std::vector<int>{}).empty());
    EXPECT_EQ(Tool::RandomSortList(std::vector<int>{7}), std::vector<int>{7});

    const std::vector<int> source{1, 2, 3};
    std::set<std::vector<int>> orders;
    // Three elements have 3! = 6 orders. With a fair shuffle the chance that 300 rounds miss one
    // is about 1 in 10^23, so the check is not flaky.
    for (int i = 0; i < 300; ++i) {
        auto shuffled = Tool::RandomSortList(source);
        orders.insert(shuffled);
        std::sort(shuffled.begin(), shuffled.end());
        ASSERT_EQ(shuffled, source);
    }
    EXPECT_EQ(orders.size(), 6u);
    EXPECT_EQ(source, (std::vector<int>{1, 2, 3}));
}

}  // namespace
