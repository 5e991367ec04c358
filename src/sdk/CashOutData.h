#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "data/CashOutData.h"
#include "sdk/Response.h"

namespace VelkraSDK {

// The gear record is the one DataManager keeps its delivered list in.
using ::CashOutData;

// The record's fields as one JSON object, in declaration order; a cash-out request adds its key as
// "request", by which the service tells a repeated request from a new one.
std::string ToJson(const CashOutData& data, std::string_view requestKey = {});

// Reads a JSON array of gears the way the SDK's answer is read: the array becomes the member `list`
// of an object; an element's missing (or mistyped) member keeps its default. A gear that could not
// be redeemed as it stands (an amount that is not a positive sum of at most $10,000, a coin price
// that is not positive, an empty or overlong country or abbreviation) is logged and dropped, and
// the list ends at 200 gears. None when the text is not such JSON.
std::optional<Response<CashOutData>> ReadCashOutList(std::string_view jsonArray);

}  // namespace VelkraSDK
