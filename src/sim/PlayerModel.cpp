/*
 * Turns a JSON model into checked settings and back again. load() reads the file and hands the
 * parsed value to fromJson(), which refuses unknown top-level names first, then reads member after
 * member over the defaults and stops at the first fault. Tables that pair a JSON name with a
 * member pointer drive both the reading and toJson(), so a number added to a table is read and
 * written without further code.
 */
#include "sim/PlayerModel.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>

namespace sim {
namespace {

// The member pointer names a field without an object; m.*c.member in fromJson() and
// this->*c.member in toJson() apply it to a model.
struct Chance {
    const char* name;
    double PlayerModel::*member;
};

// Every chance of the model by its name in the file.
constexpr std::array kChances{
    Chance{"video_accept", &PlayerModel::videoAccept},
    Chance{"video_watch_to_end", &PlayerModel::videoWatchToEnd},
    Chance{"prop_use", &PlayerModel::propUse},
    Chance{"prop_buy", &PlayerModel::propBuy},
    Chance{"prop_video", &PlayerModel::propVideo},
    Chance{"sign_in", &PlayerModel::signIn},
    Chance{"free_coin", &PlayerModel::freeCoin},
    Chance{"free_cash", &PlayerModel::freeCash},
    Chance{"wheel", &PlayerModel::wheel},
    Chance{"wheel_video", &PlayerModel::wheelVideo},
    Chance{"ship", &PlayerModel::ship},
    Chance{"tasks", &PlayerModel::tasks},
    Chance{"offerwall_open", &PlayerModel::offerwallOpen},
    Chance{"offerwall_complete", &PlayerModel::offerwallComplete},
    Chance{"cashout_try", &PlayerModel::cashoutTry},
    Chance{"coin_redeem", &PlayerModel::coinRedeem},
    Chance{"organic_share", &PlayerModel::organicShare},
};

// Names inside the "revenue" object. They are read as dollars from 0 to 1000, not as chances, so
// they need a table of their own.
constexpr std::array kRevenues{
    Chance{"rewarded_video", &PlayerModel::revenueRewardedVideo},
    Chance{"interstitial", &PlayerModel::revenueInterstitial},
    Chance{"offer", &PlayerModel::revenueOffer},
};

// Names inside the "host" object; at the top level of the file they are refused as unknown
// members.
constexpr std::array kFills{
    Chance{"rewarded_fill", &PlayerModel::rewardedFill},
    Chance{"interstitial_fill", &PlayerModel::interstitialFill},
    Chance{"offerwall_fill", &PlayerModel::offerwallFill},
};

// A missing name counts as success and leaves `out` as it was, which is how a default survives.
// Both limits are allowed values, and `out` is written only once the value has passed.
bool readNumber(const nlohmann::json& j, const std::string& name, double min, double max, double& out, std::string& error) {
    if (!j.contains(name)) return true;
    const auto& v = j.at(name);
    // The type is tested first because get<double>() throws on a value that is not a number.
    if (!v.is_number() || v.get<double>() < min || v.get<double>() > max) {
        error = name + " must be a number from " + nlohmann::json(min).dump() + " to " + nlohmann::json(max).dump();
        return false;
    }
    out = v.get<double>();
    return true;
}

// As readNumber, but for a pair. Equal ends are accepted, so [3, 3] fixes the value at 3, while
// [5, 2] is refused.
bool readRange(const nlohmann::json& j, const std::string& name, double min, double max, PlayerModel::Range& out,
               std::string& error) {
    if (!j.contains(name)) return true;
    const auto& v = j.at(name);
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number() || v[0].get<double>() < min ||
        v[1].get<double>() > max || v[0].get<double>() > v[1].get<double>()) {
        error = name + " must be [MIN, MAX] with " + nlohmann::json(min).dump() + " <= MIN <= MAX <= " +
                nlohmann::json(max).dump();
        return false;
    }
    out = {v[0].get<double>(), v[1].get<double>()};
    return true;
}

}  // namespace

std::optional<PlayerModel> PlayerModel::fromJson(const nlohmann::json& j, std::string& error) {
    if (!j.is_object()) {
        error = "the model must be a JSON object";
        return std::nullopt;
    }
    // The top-level members that are not in kChances. A new one must be added here as well, or a
    // file that names it is refused before it is read.
    static const std::array known{"sessions_per_day", "session_minutes", "think_seconds", "card_choice", "host",
                                  "revenue"};
    for (const auto& [key, value] : j.items()) {
        bool ok = std::find(known.begin(), known.end(), key) != known.end();
        for (const auto& c : kChances) ok = ok || key == c.name;
        if (!ok) {
            error = "unknown model member " + key;
            return std::nullopt;
        }
    }
    // Starts with the defaults from the header; the reads below replace only what the file names.
    PlayerModel m;
    if (!readRange(j, "sessions_per_day", 0, 24, m.sessionsPerDay, error) ||
        !readRange(j, "session_minutes", 0, 240, m.sessionMinutes, error) ||
        !readNumber(j, "think_seconds", 0, 60, m.thinkSeconds, error))
        return std::nullopt;
    // A day's sessions start from 08:00, ten minutes apart at least, and must end by midnight.
    const double hours = m.sessionsPerDay.max * (m.sessionMinutes.max + 10) / 60;
    // The defaults ask for 4 * (8 + 10) / 60 = 1.2 hours. Six sessions of up to 150 minutes come
    // to exactly 16 and still pass; seven come to about 18.7 and are refused.
    if (hours > 16) {
        char text[256];
        std::snprintf(text, sizeof text,
                      "sessions_per_day up to %g of session_minutes up to %g ask for %.1f hours a day with the ten "
                      "minutes between sessions; a day's play fits between 08:00 and midnight (16 hours)",
                      m.sessionsPerDay.max, m.sessionMinutes.max, hours);
        error = text;
        return std::nullopt;
    }
    for (const auto& c : kChances)
        if (!readNumber(j, c.name, 0, 1, m.*c.member, error)) return std::nullopt;
    if (j.contains("card_choice")) {
        const auto& v = j.at("card_choice");
        if (!v.is_string() || (v != "greedy" && v != "random")) {
            error = "card_choice must be \"greedy\" or \"random\"";
            return std::nullopt;
        }
        m.cardChoice = v.get<std::string>();
    }
    if (j.contains("revenue")) {
        const auto& r = j.at("revenue");
        if (!r.is_object()) {
            error = "revenue must be an object";
            return std::nullopt;
        }
        for (const auto& [key, value] : r.items())
            if (std::none_of(kRevenues.begin(), kRevenues.end(), [&](const Chance& c) { return key == c.name; })) {
                error = "unknown model member revenue." + key;
                return std::nullopt;
            }
        for (const auto& c : kRevenues)
            if (!readNumber(r, c.name, 0, 1000, m.*c.member, error)) {
                // readNumber knows only the inner name, so the prefix turns "offer must be a
                // number..." into "revenue.offer must be a number...".
                error = "revenue." + error;
                return std::nullopt;
            }
    }
    if (j.contains("host")) {
        const auto& h = j.at("host");
        if (!h.is_object()) {
            error = "host must be an object";
            return std::nullopt;
        }
        for (const auto& c : kFills)
            if (!readNumber(h, c.name, 0, 1, m.*c.member, error)) return std::nullopt;
        if (h.contains("cashout_policy")) {
            const auto& v = h.at("cashout_policy");
            if (!v.is_string() || (v != "accept" && v != "refuse" && v != "rules")) {
                error = "host.cashout_policy must be \"accept\", \"refuse\" or \"rules\"";
                return std::nullopt;
            }
            m.cashoutPolicy = v.get<std::string>();
        }
        // readNumber writes a double, so the two whole-number members go through these copies.
        // They start from the defaults, so a name the file leaves out keeps its value.
        double days = m.cashoutMinDays, views = m.cashoutMinAdViews;
        if (!readNumber(h, "cashout_min_days", 0, 10000, days, error) ||
            !readNumber(h, "cashout_min_ad_views", 0, 1000000, views, error))
            return std::nullopt;
        // The limits checked above fit an int; a fraction is cut off, so 7.9 days become 7.
        m.cashoutMinDays = static_cast<int>(days);
        m.cashoutMinAdViews = static_cast<int>(views);
    }
    return m;
}

std::optional<PlayerModel> PlayerModel::load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read the model file " + file.string();
        return std::nullopt;
    }
    // With exceptions turned off, text that is not JSON comes back as a discarded value instead of
    // being thrown.
    const auto j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded()) {
        error = "the model file " + file.string() + " is not JSON";
        return std::nullopt;
    }
    auto m = fromJson(j, error);
    // fromJson() knows nothing of the file, so its path is put before the message here.
    if (!m) error = file.string() + ": " + error;
    return m;
}

// Writes defaults too, in the layout fromJson() reads, so the result is the complete model and not
// just what a file changed.
nlohmann::json PlayerModel::toJson() const {
    nlohmann::json j;
    j["sessions_per_day"] = {sessionsPerDay.min, sessionsPerDay.max};
    j["session_minutes"] = {sessionMinutes.min, sessionMinutes.max};
    j["think_seconds"] = thinkSeconds;
    j["card_choice"] = cardChoice;
    for (const auto& c : kChances) j[c.name] = this->*c.member;
    nlohmann::json h;
    for (const auto& c : kFills) h[c.name] = this->*c.member;
    h["cashout_policy"] = cashoutPolicy;
    h["cashout_min_days"] = cashoutMinDays;
    h["cashout_min_ad_views"] = cashoutMinAdViews;
    j["host"] = h;
    nlohmann::json r;
    for (const auto& c : kRevenues) r[c.name] = this->*c.member;
    j["revenue"] = r;
    return j;
}

}  // namespace sim
