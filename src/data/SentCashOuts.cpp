/*
 * Hands out the keys of cash-out requests, looks up past requests and turns the whole record into
 * JSON text and back. Reading is all or nothing: a member that is missing, of the wrong type or
 * out of range makes SentCashOutsFromJson return none instead of a partly filled object. Its read
 * calls and ToJson must therefore use the same member names; extra members are ignored.
 */
#include "data/SentCashOuts.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "data/Id64.h"

namespace {

using nlohmann::json;

// The most a figure of a request can be: what a player record's balances can hold.
constexpr double kMostTaken = 1e12;

// Picks its check by the type of out, which is left untouched when the result is false.
template <class T>
bool read(const json& object, const char* name, T& out) {
    const auto it = object.find(name);
    if (it == object.end()) return false;
    if constexpr (std::is_same_v<T, std::string>) {
        if (!it->is_string()) return false;
    } else if constexpr (std::is_same_v<T, bool>) {
        // Has to come before the integer branch, because bool counts as an integral type too.
        if (!it->is_boolean()) return false;
    } else if constexpr (std::is_integral_v<T>) {
        if (!it->is_number_integer()) return false;
        const auto v = it->get<std::int64_t>();
        // Checked as 64 bits before narrowing: 3000000000 for a 32-bit field is refused, not
        // wrapped to a negative number.
        if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) return false;
    } else {
        if (!it->is_number() || !std::isfinite(it->get<double>()) || std::fabs(it->get<double>()) > kMostTaken) return false;
    }
    out = it->get<T>();
    return true;
}

}  // namespace

// The pointer leads into the requests vector, so adding or removing entries can invalidate it.
const SentCashOut* SentCashOuts::Find(std::int32_t id, const std::string& time) const {
    const auto it = std::find_if(requests.begin(), requests.end(),
                                 [&](const SentCashOut& p) { return p.id == id && p.time == time; });
    return it == requests.end() ? nullptr : &*it;
}

std::string SentCashOuts::NewKey() {
    // Zero stands for "not drawn yet", so the random part is chosen once and kept. The count is
    // raised before use: the first keys end in "-1" and "-2". Both change in memory only, so the
    // object must be saved for the count to carry on.
    if (install == 0) install = RandomId64();
    return Hex64(install) + "-" + std::to_string(++counter);
}

std::string ToJson(const SentCashOuts& sent) {
    json root = {{"install", Hex64(sent.install)}, {"counter", sent.counter}, {"requests", json::array()}};
    for (const SentCashOut& p : sent.requests) {
        const CashOutData& g = p.gear;
        root["requests"].push_back({{"id", p.id}, {"time", p.time}, {"key", p.key}, {"cash", p.cash}, {"take", p.take},
                                    {"gear", {{"country", g.country}, {"abbr", g.abbr}, {"amount", g.amount}, {"gold", g.gold},
                                              {"days", g.days}, {"watch", g.watch}}},
                                    {"amount", p.amount}, {"coin", p.coin}, {"days", p.days}, {"adViews", p.adViews}});
    }
    // With the replace handler, text that is not valid UTF-8 gets replacement characters; the
    // default handler would throw and stop the save.
    return root.dump(1, ' ', false, json::error_handler_t::replace) + "\n";
}

std::optional<SentCashOuts> SentCashOutsFromJson(std::string_view text) {
    // With exceptions off, malformed text gives a discarded value, which is not an object and so
    // ends at the next check.
    const json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!root.is_object()) return std::nullopt;
    SentCashOuts sent;
    std::string install;
    if (!read(root, "install", install) || !IsHex64(install) || !read(root, "counter", sent.counter) || sent.counter < 0)
        return std::nullopt;
    sent.install = std::stoull(install, nullptr, 16);
    const auto requests = root.find("requests");
    if (requests == root.end() || !requests->is_array()) return std::nullopt;
    for (const json& r : *requests) {
        SentCashOut p;
        // A request must have taken something, so a take of 0 or less refuses the whole text. The
        // gear must be present with all six members even where its values are blank.
        if (!r.is_object() || !read(r, "id", p.id) || !read(r, "time", p.time) || !read(r, "key", p.key) ||
            !read(r, "cash", p.cash) || !read(r, "take", p.take) || !(p.take > 0) || !read(r, "amount", p.amount) ||
            !read(r, "coin", p.coin) || !read(r, "days", p.days) || !read(r, "adViews", p.adViews))
            return std::nullopt;
        const auto gear = r.find("gear");
        CashOutData& g = p.gear;
        if (gear == r.end() || !gear->is_object() || !read(*gear, "country", g.country) || !read(*gear, "abbr", g.abbr) ||
            !read(*gear, "amount", g.amount) || !read(*gear, "gold", g.gold) || !read(*gear, "days", g.days) ||
            !read(*gear, "watch", g.watch))
            return std::nullopt;
        sent.requests.push_back(std::move(p));
    }
    return sent;
}
