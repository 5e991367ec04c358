#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/CashOutData.h"

// What each cash-out request took and sent, one entry for each withdrawal record made since this
// file exists, and what keys new requests; kept in a file of its own beside the record list (whose
// layout stays as .NET reads it) and saved in the same group as it. A refusal gives back exactly
// what its request took, and a request asked about again after a relaunch goes with the same key
// and figures as its first ask, whatever the gear list says by then.
struct SentCashOut {
    std::int32_t id = 0;  // the record's id and time
    std::string time;
    std::string key;      // the request key sent
    bool cash = false;    // dollars of the cash balance, or coins
    float take = 0;       // what left the balance
    CashOutData gear;     // sent with the request (blank for a cash withdrawal)
    double amount = 0;    // dollars asked for
    std::int32_t coin = 0, days = 0, adViews = 0;
};

struct SentCashOuts {
    // A request key is the install's random part and a count that only grows: no two requests of
    // one data folder share one, whatever records were removed or files lost (a lost file draws a
    // new random part).
    std::uint64_t install = 0;  // 0 until drawn
    std::int64_t counter = 0;   // keys handed out so far
    std::vector<SentCashOut> requests;

    // The next request key (drawing the install's part at the first).
    std::string NewKey();
    // The entry of the record of this id and time; null for a record older than this file.
    const SentCashOut* Find(std::int32_t id, const std::string& time) const;
};

std::string ToJson(const SentCashOuts& sent);
// None when the text is not such a file, or holds a value no request could have.
std::optional<SentCashOuts> SentCashOutsFromJson(std::string_view text);
