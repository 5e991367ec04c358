#pragma once
#include <cstdint>
#include <string>

// What advances a daily task; the values are the catalogue's `type`.
enum TaskType : std::int32_t {
    TaskUseProp = 0,         // a Cut or a Reset used on the board
    TaskSpin = 1,            // a turntable spin
    TaskMerge = 2,           // a merge of a card group
    TaskOnlineReward = 3,    // an online reward collected (nothing collects them)
};

// One daily task. state: 0 in progress, 1 done and collectable, 2 collected.
// type: what advances the task (TaskType).
struct TaskInfo {
    std::int32_t id = 0;
    std::int32_t coinNum = 0;
    std::string missionDetails;
    std::int32_t state = 0;
    std::int32_t progress = 0;
    std::int32_t target = 0;
    std::int32_t type = 0;
};
