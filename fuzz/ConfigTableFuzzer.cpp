// libFuzzer target for the configuration tables: the input is a table file in a resources folder,
// read through Resources and cut into rows by ConfigData, then looked up the way the game's panels
// look up their rows (by ID, by index and by every row's own cells).
#include <cstdint>
#include <cstdlib>

#include "FuzzScratch.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "frame/ConfigData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::writeInput("Config/Cash.txt", data, size);
    const engine::Resources resources(fuzz::scratchDirectory());
    const auto text = resources.loadText("Config/Cash");
    if (!text) return 0;
    const ConfigData table(*text, "Cash.txt");
    const auto& rows = table.getLines();
    if (table.getLine(-1) || table.getLine(static_cast<int>(rows.size()))) std::abort();
    // Lookups cost a pass over the rows each; a few rows are enough to reach every branch.
    for (std::size_t i = 0; i < rows.size() && i < 8; ++i) {
        if (table.getLine(static_cast<int>(i)) != &rows[i]) std::abort();
        const ConfigRow* byId = table.findOne({{"ID", rows[i].count("ID") ? rows[i].at("ID") : std::string()}});
        if (rows[i].count("ID") && !byId) std::abort();
        if (!table.findAll(rows[i]).empty() && !table.findOne(rows[i])) std::abort();
    }
    engine::Log::clear();
    return 0;
}
