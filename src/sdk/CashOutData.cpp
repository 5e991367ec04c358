/*
 * Converts cash-out gears to and from JSON. ReadCashOutList fills each record through readMember
 * and then asks fault whether to keep it. Errors stay as local as possible: a bad member costs
 * only its value, a bad gear only itself, and text that is no array the whole answer.
 */
#include "sdk/CashOutData.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace VelkraSDK {
namespace {

// Copies one member into a field that already holds its default. An absent member is passed over
// silently, while one of the wrong type, null included, is logged.
template <class T>
void readMember(const nlohmann::json& object, const char* name, T& field) {
    const auto it = object.find(name);
    if (it == object.end()) return;
    bool fits = false;
    if constexpr (std::is_same_v<T, std::string>) {
        fits = it->is_string();
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        // The range is tested as a double before narrowing: 3000000000 exceeds 2147483647 and is
        // refused instead of wrapping, while 2.5 passes and is cut to 2.
        fits = it->is_number() && it->template get<double>() >= std::numeric_limits<int>::min() &&
               it->template get<double>() <= std::numeric_limits<int>::max();
    } else {
        fits = it->is_number();
    }
    if (fits)
        field = it->template get<T>();
    else
        engine::Log::warning(std::string("CashOutData: the member ") + name + " has the wrong type or range; it keeps its default");
}

// A gear decides what a redemption takes and pays, so one out of these bounds is not offered.
constexpr double kMaxAmount = 10000;      // dollars paid by one gear
constexpr std::size_t kMaxGears = 200;    // far more than the panel's country tabs hold
// Both lengths count bytes, so an accented letter in UTF-8 uses up more than one.
constexpr std::size_t kMaxCountry = 64;
constexpr std::size_t kMaxAbbr = 8;

// Why the gear cannot be offered, or nothing when it can.
const char* fault(const CashOutData& gear) {
    // NaN would pass both comparisons, hence the separate test for a finite value; exactly 10000
    // is still accepted.
    if (!std::isfinite(gear.amount) || gear.amount <= 0 || gear.amount > kMaxAmount) return "its amount is out of range";
    if (gear.gold <= 0) return "its coin price is not positive";
    if (gear.country.empty() || gear.country.size() > kMaxCountry) return "its country is empty or too long";
    if (gear.abbr.empty() || gear.abbr.size() > kMaxAbbr) return "its abbreviation is empty or too long";
    return nullptr;
}

}  // namespace

std::string ToJson(const CashOutData& data, std::string_view requestKey) {
    // The ordered variant keeps the members as inserted, where plain nlohmann::json would sort
    // them by name.
    nlohmann::ordered_json json;
    json["country"] = data.country;
    json["abbr"] = data.abbr;
    json["amount"] = data.amount;
    json["gold"] = data.gold;
    json["days"] = data.days;
    json["watch"] = data.watch;
    if (!requestKey.empty()) json["request"] = std::string(requestKey);
    return json.dump();
}

std::optional<Response<CashOutData>> ReadCashOutList(std::string_view jsonArray) {
    const std::string wrapped = "{ \"list\": " + std::string(jsonArray) + "}";
    // With exceptions off, malformed text yields a discarded value, which the next line treats
    // like a missing list.
    const auto json = nlohmann::json::parse(wrapped, nullptr, /*allow_exceptions=*/false);
    const auto list = json.is_discarded() ? json.end() : json.find("list");
    if (list == json.end() || !list->is_array()) {
        engine::Log::error("CashOutData: the gear list is not a JSON array; it was dropped");
        return std::nullopt;
    }
    Response<CashOutData> response;
    for (const auto& element : *list) {
        if (!element.is_object()) {
            engine::Log::warning("CashOutData: a gear that is not a JSON object was skipped");
            continue;
        }
        // Only kept gears count towards the limit. With 200 kept, the next object ends the reading
        // before its own members are looked at.
        if (response.list.size() == kMaxGears) {
            engine::Log::warning("CashOutData: the gear list holds more than " + std::to_string(kMaxGears) +
                                 " gears; the rest were dropped");
            break;
        }
        // A fresh record for each element, so that a missing member falls back to its default and
        // not to the previous gear's value.
        CashOutData gear;
        readMember(element, "country", gear.country);
        readMember(element, "abbr", gear.abbr);
        readMember(element, "amount", gear.amount);
        readMember(element, "gold", gear.gold);
        readMember(element, "days", gear.days);
        readMember(element, "watch", gear.watch);
        if (const char* why = fault(gear)) {
            engine::Log::warning("CashOutData: a gear was dropped, " + std::string(why) + ": " + element.dump());
            continue;
        }
        response.list.push_back(std::move(gear));
    }
    // An empty array, or one whose gears were all dropped, gives an empty list, which callers can
    // tell from the nullopt of unreadable text.
    return response;
}

}  // namespace VelkraSDK
