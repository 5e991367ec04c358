#pragma once
#include <cstdint>
#include <string>

// One daily task. state: 0 in progress, 1 done and collectable, 2 collected.
// type: 0 using a prop, 1 a turntable spin, 2 merging, 3 collecting online rewards.
struct TaskInfo {
    std::int32_t id = 0;
    std::int32_t coinNum = 0;
    std::string missionDetails;
    std::int32_t state = 0;
    std::int32_t progress = 0;
    std::int32_t target = 0;
    std::int32_t type = 0;
};
