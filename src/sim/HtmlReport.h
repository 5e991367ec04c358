#pragma once
#include <string>
#include <vector>

#include "sim/RunSummary.h"

namespace sim {

// A self-contained page (inline SVG, no scripts): the headline figures and the charts of the cash
// balance over days (median and quartiles), ads per dollar and the share of players past $200.
std::string HtmlReport(const nlohmann::json& summary, const std::vector<DayAggregate>& days);

}  // namespace sim
