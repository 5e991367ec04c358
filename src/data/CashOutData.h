#pragma once
#include <cstdint>
#include <string>

// One coin redemption gear as the SDK delivers it, and the record sent with a cash-out request.
// It lives here because DataManager holds the delivered list.
struct CashOutData {
    std::string country;
    std::string abbr;
    double amount = 0;
    std::int32_t gold = 0;
    std::int32_t days = 0;
    std::int32_t watch = 0;
};
