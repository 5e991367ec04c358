/*
 * Reads a tab-separated table whose first line names the columns and whose second is skipped, and
 * returns the first row with "1" in its first column as JSON. Columns are found by name, so their
 * order may change, apart from the first.
 */
#include "sim/CashGears.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace sim {
namespace {

std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream in(line);
    for (std::string cell; std::getline(in, cell, '\t');) {
        // getline leaves the carriage return of a CRLF line ending in the last cell.
        if (!cell.empty() && cell.back() == '\r') cell.pop_back();
        cells.push_back(cell);
    }
    return cells;
}

}  // namespace

nlohmann::json FirstCashGear(const std::filesystem::path& resources) {
    std::ifstream in(resources / "Config" / "WithdrawalRequirements.txt");
    std::string line;
    if (!std::getline(in, line)) return nullptr;
    const auto names = Cells(line);
    std::getline(in, line);  // what each column means
    while (std::getline(in, line)) {
        const auto cells = Cells(line);
        // The equal sizes keep cells[i] in range in the lookup below, where an unknown column
        // reads as 0.
        if (cells.size() != names.size() || cells[0] != "1") continue;
        const auto cell = [&](const char* name) {
            for (std::size_t i = 0; i < names.size(); ++i)
                if (names[i] == name) return std::atof(cells[i].c_str());
            return 0.0;
        };
        return {{"gear", cell("Gear")}, {"active_days", cell("ActiveDays")}, {"composite", cell("Composite")},
                {"ad_views", cell("AdViews")}};
    }
    return nullptr;
}

}  // namespace sim
