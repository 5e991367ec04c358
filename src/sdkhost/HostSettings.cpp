/*
 * Starts from the default settings and overwrites them member by member from a JSON file. load()
 * reads and parses the file, then hands the root object to the read helpers. Each helper leaves
 * its target alone when the member is absent, and also warns when the value has the wrong type or
 * range. A bad member thus costs only itself, while an unreadable file or a root that is no object
 * yields the defaults throughout.
 */
#include "sdkhost/HostSettings.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/BoundedFile.h"
#include "engine/Log.h"

namespace {

using nlohmann::json;

void reportMember(const std::string& name, const char* expected) {
    engine::Log::warning("VelkraHost settings: " + name + " must be " + expected + "; the default is kept");
}

// The path is only a prefix for the warning, such as "cashout."; the lookup uses the key alone.
void readBool(const json& object, const char* key, const std::string& path, bool& out) {
    if (!object.contains(key)) return;
    if (object[key].is_boolean()) out = object[key].get<bool>();
    else reportMember(path + key, "true or false");
}

void readText(const json& object, const char* key, const std::string& path, std::string& out) {
    if (!object.contains(key)) return;
    if (object[key].is_string()) out = object[key].get<std::string>();
    else reportMember(path + key, "a string");
}

void readNumber(const json& object, const char* key, const std::string& path, double low, double high, double& out) {
    if (!object.contains(key)) return;
    const auto& v = object[key];
    // Both bounds are allowed: a fill of 0 or 1 is taken, while 1.5 is reported and the old value
    // stays.
    if (v.is_number() && std::isfinite(v.get<double>()) && v.get<double>() >= low && v.get<double>() <= high)
        out = v.get<double>();
    else
        reportMember(path + key, ("a number from " + std::to_string(low) + " to " + std::to_string(high)).c_str());
}

// Goes through a double, so a fraction is accepted and cut off: 2.9 becomes 2. The upper bound
// keeps the cast within int, and an absent or refused member casts the old value back unchanged.
void readInt(const json& object, const char* key, const std::string& path, int low, int& out) {
    double value = out;
    readNumber(object, key, path, low, std::numeric_limits<int>::max(), value);
    out = static_cast<int>(value);
}

// Null both for an absent section and for one that is not an object, but only the second is
// reported. The pointer leads into the caller's JSON, so it must not outlive it.
const json* section(const json& object, const char* key) {
    if (!object.contains(key)) return nullptr;
    if (object[key].is_object()) return &object[key];
    reportMember(key, "an object");
    return nullptr;
}

void readAds(const json& root, const char* key, HostSettings::Ads& ads) {
    const json* s = section(root, key);
    if (!s) return;
    const std::string path = std::string(key) + ".";
    readNumber(*s, "fill", path, 0, 1, ads.fill);
    readNumber(*s, "load_seconds", path, 0, 3600, ads.loadSeconds);
    readNumber(*s, "show_seconds", path, 0, 3600, ads.showSeconds);
}

void readOfferwall(const json& root, HostSettings& settings) {
    const json* s = section(root, "offerwall");
    if (!s) return;
    readNumber(*s, "fill", "offerwall.", 0, 1, settings.offerwallFill);
    if (!s->contains("offers")) return;
    const auto& list = (*s)["offers"];
    // Gathered aside first: one bad offer returns early and leaves the whole earlier list in
    // place, not a mixture.
    std::vector<HostSettings::Offer> offers;
    // A value that is no list is walked as an empty one and reported after the loop. A real empty
    // list is valid and leaves no offers.
    for (const auto& item : list.is_array() ? list : json::array()) {
        HostSettings::Offer offer;
        // The coins are compared as long long before they are narrowed to int, so 3000000000 is
        // refused by the range and cannot wrap. A value like 5.0 is refused too, as it is not
        // stored as an integer.
        if (item.is_object() && item.contains("title") && item["title"].is_string() && item.contains("coins") &&
            item["coins"].is_number_integer() && item["coins"].get<long long>() > 0 &&
            item["coins"].get<long long>() <= 1000000) {
            offer.title = item["title"].get<std::string>();
            offer.coins = item["coins"].get<int>();
            offers.push_back(offer);
        } else {
            reportMember("each of offerwall.offers", "an object with a title and from 1 to 1000000 coins");
            return;
        }
    }
    if (list.is_array()) settings.offers = std::move(offers);
    else reportMember("offerwall.offers", "a list");
}

void readCashout(const json& root, HostSettings& settings) {
    const json* s = section(root, "cashout");
    if (!s) return;
    if (s->contains("policy")) {
        const auto& p = (*s)["policy"];
        // A policy of another type, such as a number, equals none of these strings and so ends in
        // the warning.
        if (p == "accept") settings.cashoutPolicy = HostSettings::CashoutPolicy::Accept;
        else if (p == "refuse") settings.cashoutPolicy = HostSettings::CashoutPolicy::Refuse;
        else if (p == "rules") settings.cashoutPolicy = HostSettings::CashoutPolicy::Rules;
        else reportMember("cashout.policy", "\"accept\", \"refuse\" or \"rules\"");
    }
    readInt(*s, "min_days", "cashout.", 0, settings.minDays);
    readInt(*s, "min_ad_views", "cashout.", 0, settings.minAdViews);
    readNumber(*s, "review_seconds", "cashout.", 0, 3600, settings.reviewSeconds);
}

}  // namespace

const char* toString(HostSettings::CashoutPolicy policy) {
    switch (policy) {
        case HostSettings::CashoutPolicy::Accept: return "accept";
        case HostSettings::CashoutPolicy::Refuse: return "refuse";
        case HostSettings::CashoutPolicy::Rules: return "rules";
    }
    // Reached only by a value outside the enumeration, since every named policy returns above.
    return "accept";
}

HostSettings HostSettings::load(const std::filesystem::path& file) {
    HostSettings settings;
    const engine::BoundedFile read = engine::readBoundedFile(file, engine::FileLimit::kSettings);
    if (read.failed()) engine::Log::error("VelkraHost settings not read (" + read.error + "); the defaults are used");
    // Asked separately from failed(): a read that did not fail but is not ok returns the defaults
    // without an error in the log.
    if (!read.ok()) return settings;
    const json root = json::parse(read.bytes, nullptr, /*allow_exceptions=*/false);
    if (!root.is_object()) {
        engine::Log::error("VelkraHost settings: " + file.string() + " is not a JSON object; the defaults are used");
        return settings;
    }
    readBool(root, "organic", "", settings.organic);
    readText(root, "network", "", settings.network);
    readText(root, "adgroup", "", settings.adgroup);
    readNumber(root, "init_delay", "", 0, 3600, settings.initDelay);
    readAds(root, "rewarded", settings.rewarded);
    readAds(root, "interstitial", settings.interstitial);
    readOfferwall(root, settings);
    readCashout(root, settings);
    // Read as a double because the range reaches 4294967295, beyond int; a double holds each whole
    // number up to there exactly. An absent or refused seed stays 0.
    double seed = 0;
    readNumber(root, "seed", "", 0, std::numeric_limits<std::uint32_t>::max(), seed);
    settings.seed = static_cast<std::uint32_t>(seed);
    engine::Log::info("VelkraHost settings read from " + file.string());
    return settings;
}
