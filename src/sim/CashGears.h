#pragma once
#include <filesystem>

#include <nlohmann/json.hpp>

namespace sim {

// The first cash gear of the resources' WithdrawalRequirements table, as the report shows it:
// {"gear": dollars, "active_days", "composite" (2048 cards), "ad_views"}; null when the table has
// no such row.
nlohmann::json FirstCashGear(const std::filesystem::path& resources);

}  // namespace sim
