#pragma once
#include <cstdint>
#include <string>

// One online-time reward. state: 0 not yet due, 1 due and collectable.
struct OnlineRewardInfo {
    std::int32_t id = 0;
    std::int32_t coinNum = 0;
    std::string missionDetails;
    std::int32_t targetTime = 0;
    std::int32_t state = 0;
};
