#pragma once
#include <cstdint>
#include <string>

// One cash-out request of the player; time is local "yyyy-MM-dd-HH:mm:ss".
struct WithdrawalRecordInfo {
    std::int32_t id = 0;
    std::string time;
    std::string account;
    double amount = 0;
    std::int32_t state = 0;
};
