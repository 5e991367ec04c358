#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/Response.h"

namespace VelkraSDK {

// One coin redemption gear as the SDK delivers it, and the record sent with a cash-out request.
// `days` and `watch` travel back unchanged; the game does not read them.
struct CashOutData {
    std::string country;
    std::string abbr;
    double amount = 0;
    int gold = 0;
    int days = 0;
    int watch = 0;

    // The fields as one JSON object, in declaration order.
    std::string ToJson() const;
};

// Reads a JSON array of gears the way the SDK's answer is read: the array becomes the member `list`
// of an object; an element's missing (or mistyped) member keeps its default. None when the text is
// not such JSON.
std::optional<Response<CashOutData>> ReadCashOutList(std::string_view jsonArray);

}  // namespace VelkraSDK
