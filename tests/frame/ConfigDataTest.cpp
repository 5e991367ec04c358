/*
 * Checks how a tab-separated table is read into rows keyed by column name, and how rows are looked
 * up. The load cases build a table from a literal text and compare both the IDs read and the
 * errors logged, because a bad line may either be skipped or end the table. The later tests cover
 * exact matching, row access by index and the splitting of a line into cells.
 */
#include "frame/ConfigData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"

namespace {

std::vector<std::string> ids(const ConfigData& table) {
    std::vector<std::string> out;
    // at() throws if a row has no ID column, so the load cases all name one in their header.
    for (const auto& row : table.getLines()) out.push_back(row.at("ID"));
    return out;
}

// Collects error lines in logged order, so a case can require an exact list, or none.
std::vector<std::string> errors() {
    std::vector<std::string> out;
    for (const auto& line : engine::Log::all())
        if (line.level == engine::LogLevel::Error) out.push_back(line.text);
    return out;
}

struct LoadCase {
    const char* what;
    std::string text;
    std::vector<std::string> ids;
    std::vector<std::string> errors;
};
// GoogleTest finds this overload by argument type and prints the description in place of the raw
// bytes of the struct.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.what; }

class ConfigDataLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(ConfigDataLoad, ReadsRowsAndReportsBadLines) {
    // The table logs while it is being built, so the log must be emptied before that.
    engine::Log::clear();
    const ConfigData table(GetParam().text, "Cash.txt");
    EXPECT_EQ(ids(table), GetParam().ids);
    EXPECT_EQ(errors(), GetParam().errors);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigDataLoad,
    ::testing::Values(
        LoadCase{"a final line feed leaves an empty last piece that is ignored", "ID\tV\nskip\n1\ta\n2\tb\n", {"1", "2"}, {}},
        LoadCase{"line 1 is skipped whatever it holds", "ID\tV\n0\tnot-a-row\n1\ta", {"1"}, {}},
        LoadCase{"an empty line in the middle is reported and the rest still read",
                 "ID\tV\nskip\n1\ta\n\n2\tb\n",
                 {"1", "2"},
                 {"txt File error:Cash.txt line:3"}},
        LoadCase{"with CR LF a blank line is one empty cell and ends the table",
                 "ID\tV\r\nskip\r\n1\ta\r\n\r\n2\tb\r\n",
                 {"1"},
                 {"txt File error:Cash.txt line:3"}},
        LoadCase{"a row with a cell too many ends the table there",
                 "ID\tV\nskip\n1\ta\n2\tb\tc\n3\td\n",
                 {"1"},
                 {"txt File error:Cash.txt line:3"}},
        LoadCase{"a short row on the fifth line reports line 4",
                 "ID\tV\nskip\n1\ta\n2\tb\n3\n4\td\n",
                 {"1", "2"},
                 {"txt File error:Cash.txt line:4"}},
        LoadCase{"a header only gives no rows", "ID\tV\nskip", {}, {}},
        LoadCase{"a header and a final line feed give no rows", "ID\tV\n", {}, {}},
        LoadCase{"cells stay as they stand, empty ones included", "ID\tV\nskip\n 1\t\n", {" 1"}, {}},
        LoadCase{"a single-column table takes a CR-only line as one empty cell", "ID\r\nskip\r\n\r\n1\r\n", {"", "1"}, {}},
        LoadCase{"a header that repeats a column yields no rows",
                 "ID\tID\nskip\n1\t2\n",
                 {},
                 {"txt File error:Cash.txt line:0",
                  "ConfigData: Cash.txt repeats a column name in its header; no rows were read"}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(ConfigData, LookupsMatchExactlyAndAColumnTheTableLacksMatchesNothing) {
    // IDs "1" and "01" are equal as numbers but not as text, so each must find its own row.
    const ConfigData table("ID\tMinBalance\tMaxBalance\nskip\n0\t0\t50\n1\t50\t100\n01\t100\t150\n", "Cash.txt");
    ASSERT_NE(table.findOne({{"ID", "1"}}), nullptr);
    EXPECT_EQ(table.findOne({{"ID", "1"}})->at("MinBalance"), "50");
    EXPECT_EQ(table.findOne({{"ID", "01"}})->at("MinBalance"), "100");
    EXPECT_EQ(table.findOne({{"ID", "2"}}), nullptr);
    EXPECT_EQ(table.findOne({{"Unknown", "x"}}), nullptr);
    // No conditions match every row, while one condition on a missing column rejects all rows even
    // if the others match.
    EXPECT_EQ(table.findAll({}).size(), 3u);
    EXPECT_TRUE(table.findAll({{"ID", "1"}, {"Unknown", "x"}}).empty());
    EXPECT_TRUE(table.findAll({{"ID", "1"}, {"MinBalance", "0"}}).empty());
    EXPECT_EQ(table.findAll({{"ID", "1"}, {"MinBalance", "50"}}).size(), 1u);

    // Several rows with the same text come back in file order.
    const ConfigData twice("ID\tGear\nskip\n7\ta\n8\tb\n7\tc\n", "WithdrawalRequirements.txt");
    const auto sevens = twice.findAll({{"ID", "7"}});
    ASSERT_EQ(sevens.size(), 2u);
    EXPECT_EQ(sevens[0]->at("Gear"), "a");
    EXPECT_EQ(sevens[1]->at("Gear"), "c");
    EXPECT_EQ(twice.findOne({{"ID", "7"}})->at("Gear"), "a");
    // Without an ID column, no id finds a row (a lookup walking ids upward therefore ends).
    const ConfigData noId("MinBalance\tMaxBalance\nskip\n0\t50\n", "Cash.txt");
    EXPECT_EQ(noId.findOne({{"ID", "1"}}), nullptr);

    // The same address shows that getLine points into the table's own rows; an index past the end
    // or below zero gives null.
    EXPECT_EQ(table.getLine(2), &table.getLines()[2]);
    EXPECT_EQ(table.getLine(3), nullptr);
    EXPECT_EQ(table.getLine(-1), nullptr);
}

TEST(ConfigData, SplitDropsTrailingCRsAndCutsAtEverySeparator) {
    // Both characters are separators, so the two commas side by side leave an empty cell. Only CRs
    // at the end are dropped; one inside a cell stays.
    EXPECT_EQ(ConfigData::Split("a\tb,,c\r\r", "\t,"), (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_EQ(ConfigData::Split("\r", "\t"), (std::vector<std::string>{""}));
    EXPECT_EQ(ConfigData::Split("a\rb", "\t"), (std::vector<std::string>{"a\rb"}));
}

}  // namespace
