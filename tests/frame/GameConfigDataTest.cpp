/*
 * Loads the shipped configuration tables through the shared GameConfigData and checks that their
 * rows, IDs and number ranges hold together, so a bad edit of the data fails here.
 */
#include "frame/GameConfigData.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

// std::stof throws on text that does not start with a number, which fails the test.
float cell(const ConfigRow& row, const char* column) { return std::stof(row.at(column)); }

// The shipped tables must suit the cash draw (bands from 0 upwards without gaps) and the
// withdrawal panel (requirement rows numbered 1, 2, 3, ... with whole-number needs).
TEST(GameConfigData, TheShippedTablesAreComplete) {
    const engine::Resources resources(TWOFOLD_TEST_RESOURCES);
    engine::Log::clear();
    GameConfigData::UseResources(&resources);
    auto& config = GameConfigData::Instance();
    config.Init();
    // The resources are local to this test, so the shared object must not keep pointing at them;
    // the checks below use the rows Init has already read.
    GameConfigData::UseResources(nullptr);
    EXPECT_FALSE(engine::Log::contains("txt File error"));

    const auto& cash = config.GetCashLines();
    ASSERT_GE(cash.size(), 2u);
    float from = 0;
    for (std::size_t i = 0; i < cash.size(); ++i) {
        EXPECT_EQ(cash[i].at("ID"), std::to_string(i));
        EXPECT_FLOAT_EQ(cell(cash[i], "MinBalance"), from);
        EXPECT_GT(cell(cash[i], "MaxBalance"), from);
        EXPECT_GT(cell(cash[i], "AvailableNumerical"), 0);
        // Each band must start where the one before ended: after 0 to 50, the next MinBalance has
        // to be 50.
        from = cell(cash[i], "MaxBalance");
    }
    EXPECT_GE(from, 100000.f);
    EXPECT_EQ(config.GetCashById("1"), &cash[1]);
    EXPECT_EQ(config.GetCashById("01"), nullptr);

    const auto& requirements = config.GetWithdrawalRequirementsLines();
    ASSERT_GE(requirements.size(), 1u);
    for (std::size_t i = 0; i < requirements.size(); ++i) {
        const auto& row = requirements[i];
        EXPECT_EQ(row.at("ID"), std::to_string(i + 1));
        EXPECT_EQ(config.GetWithdrawalRequirementsById(std::to_string(i + 1)), &row);
        EXPECT_GT(std::stof(row.at("Gear")), 0);
        for (const char* column : {"ActiveDays", "Composite", "AdViews"})
            EXPECT_EQ(std::to_string(std::stoi(row.at(column))), row.at(column)) << column;
    }
}

}  // namespace
