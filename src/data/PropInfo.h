#pragma once
#include <cstdint>
#include <string>

// One prop on offer: id 2 Cut, 3 Reset; spendType 0 is coins.
struct PropInfo {
    std::int32_t id = 0;
    std::int32_t propNum = 0;
    std::string propName;
    std::int32_t spendType = 0;
    std::int32_t spendNum = 0;
};
