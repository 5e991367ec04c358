/*
 * Checks how CashAmountDraw picks a band of the Cash table for a balance and draws an amount
 * around that band's centre. The fixture feeds it a small table through a lookup by ID, and one
 * draw object keeps its cursor, cashId, from call to call within a test. The tests look at the
 * amount, the cursor and the log.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Random.h"
#include "frame/ConfigData.h"
#include "rewards/CashAmountDraw.h"

namespace {

class CashAmountDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed seed makes the draws repeatable, and the cleared log keeps contains() from
        // finding a line left by an earlier test.
        engine::Random::seed(3);
        engine::Log::clear();
    }
    float Draw(float paypal) { return draw.DrawCashAmount(paypal, rows); }
    static bool WholeCents(float v) {
        const double cents = static_cast<double>(v) * 100;
        // A float seldom holds a cent value exactly: 0.37f times 100 is about 37.0000005, hence
        // the tolerance.
        return std::fabs(cents - std::round(cents)) < 1e-3;
    }

    ConfigData table{"ID\tMinBalance\tMaxBalance\tAvailableNumerical\n"
                     "row\tfrom\tto\tcentre\n"
                     "0\t0\t50\t1\n"
                     "1\t50\t100\t0.5\n",
                     "Cash.txt"};
    // Looks into table at the time of the call, so a test can assign a new table and the next draw
    // sees it.
    CashAmountDraw::CashRowById rows = [this](std::string_view id) { return table.findOne({{"ID", std::string(id)}}); };
    CashAmountDraw draw;
};

TEST_F(CashAmountDrawTest, TheCursorSkipsBandsBelowTheBalanceAndNeverComesBack) {
    // A balance of 60 lies beyond row 0 (0 to 50) and inside row 1. The centre there is 0.5, and
    // amounts from 0.25 to 0.75 are accepted; many draws are made because each is random.
    for (int i = 0; i < 200; ++i) {
        const float amount = Draw(60);
        ASSERT_EQ(draw.cashId, 1);
        ASSERT_TRUE(amount >= 0.25f && amount <= 0.75f) << amount;
        ASSERT_TRUE(WholeCents(amount)) << amount;
        ASSERT_EQ(draw.cashAmount, amount);
    }
    EXPECT_EQ(draw.minBalance, 50);
    EXPECT_EQ(draw.maxBalance, 100);
    EXPECT_EQ(draw.availableNumerical, 0.5f);

    // A withdrawal took the balance back under the cursor's band: the cursor's band still pays.
    const float afterWithdrawal = Draw(10);
    EXPECT_EQ(draw.cashId, 1);
    EXPECT_TRUE(afterWithdrawal >= 0.25f && afterWithdrawal <= 0.75f) << afterWithdrawal;
    EXPECT_TRUE(engine::Log::contains("no Cash row from 1 upward holds the balance"));
}

TEST_F(CashAmountDrawTest, ABalanceAboveEveryBandIsPaidFromTheLast) {
    const float amount = Draw(500);
    EXPECT_EQ(draw.cashId, 1);
    EXPECT_TRUE(amount >= 0.25f && amount <= 0.75f) << amount;
    // 20 would fit row 0, but the cursor already stands on row 1 and pays from there.
    const float low = Draw(20);
    EXPECT_EQ(draw.cashId, 1) << "the cursor stays where it went";
    EXPECT_TRUE(low >= 0.25f && low <= 0.75f) << low;
}

TEST_F(CashAmountDrawTest, BadCellsReadZeroAndAMissingTablePaysNothing) {
    table = ConfigData("ID\tMinBalance\tMaxBalance\tAvailableNumerical\n"
                       "row\tfrom\tto\tcentre\n"
                       "0\tlow\t50\t2x\n",
                       "Cash.txt");
    // The cell 2x counts as 0, not as 2, so a number followed by other text is not read in part.
    EXPECT_EQ(Draw(10), 0.f) << "a centre that is not a number pays 0";
    EXPECT_EQ(draw.minBalance, 0);
    EXPECT_EQ(draw.cashId, 0);

    // The draw object is still the same one with its cursor at 0, so the log names row 0.
    table = ConfigData("ID\tMinBalance\tMaxBalance\tAvailableNumerical\nrow\tfrom\tto\tcentre\n", "Cash.txt");
    EXPECT_EQ(Draw(10), 0.f);
    EXPECT_TRUE(engine::Log::contains("the Cash table has no row 0"));
}

}  // namespace
