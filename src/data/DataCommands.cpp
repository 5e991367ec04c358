/*
 * Registers console commands that print the live records as JSON, set one field of the player
 * record and write the save files. Printing and setting both walk the SaveFormat layouts, so a
 * field added to a layout is covered here as long as its type has a parseInto overload. The set
 * command changes memory only; save writes the files.
 */
#include "data/DataCommands.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "data/DataManager.h"
#include "data/SaveData.h"
#include "data/SaveFormat.h"
#include "engine/Console.h"

namespace {

template <class T>
nlohmann::json toJson(const nrbf::ClassLayout<T>& layout, const T& record) {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& f : layout.fields()) {
        // The pointer is a variant of member pointers; visit calls the lambda with the actual
        // type, so the JSON value keeps the field's own type.
        std::visit([&](auto p) { j[std::string(f.name)] = record.*p; }, f.pointer);
    }
    return j;
}

template <class T>
nlohmann::json toJson(const nrbf::ClassLayout<T>& layout, const std::vector<T>& list) {
    // Created explicitly as an array so that an empty list prints as [] and not as null.
    nlohmann::json j = nlohmann::json::array();
    for (const auto& record : list) j.push_back(toJson(layout, record));
    return j;
}

// The text as a value of the field's type; a number must be the whole text.
void parseInto(const std::string& text, std::string& out) { out = text; }

void parseInto(const std::string& text, bool& out) {
    // Only these exact spellings count; "True" or "yes" is an error.
    if (text == "true" || text == "1") out = true;
    else if (text == "false" || text == "0") out = false;
    else throw engine::ConsoleError("expected true or false, got \"" + text + "\"");
}

void parseInto(const std::string& text, std::int32_t& out) {
    // strtoll sets errno on overflow but never resets it, so an old error would make a good number
    // fail.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    // "12x" stops at the x, and 4000000000 fits a long long but not 32 bits; both are refused. The
    // empty text needs its own test, because end then points at the terminator. Throwing before
    // the assignment leaves the field unchanged.
    if (text.empty() || *end != '\0' || errno != 0 || v < INT32_MIN || v > INT32_MAX) {
        throw engine::ConsoleError("expected a 32-bit integer, got \"" + text + "\"");
    }
    out = static_cast<std::int32_t>(v);
}

template <class F>
void parseFloat(const std::string& text, F& out) {
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // strtod accepts "inf" and "nan" as numbers, so the finite test is what keeps them out of the
    // record.
    if (text.empty() || *end != '\0' || errno != 0 || !std::isfinite(v)) {
        throw engine::ConsoleError("expected a number, got \"" + text + "\"");
    }
    out = static_cast<F>(v);
}

void parseInto(const std::string& text, float& out) { parseFloat(text, out); }
void parseInto(const std::string& text, double& out) { parseFloat(text, out); }

nlohmann::json setPlayerField(const engine::ConsoleArgs& args) {
    if (args.size() < 2) throw engine::ConsoleError("usage: set FIELD VALUE");
    const auto& layout = SaveFormat::PlayerDataLayout();
    PlayerData& player = DataManager::Instance().playerData;
    for (const auto& f : layout.fields()) {
        // args[0] is the command itself; the name must match the layout's exactly, case included.
        if (f.name != args[1]) continue;
        nlohmann::json value;
        std::visit(
            [&](auto p) {
                parseInto(args.rest(2), player.*p);
                // Read back from the field, so the reply shows what was stored: 16777217 set on a
                // float comes back as 16777216.
                value = player.*p;
            },
            f.pointer);
        return {{"field", args[1]}, {"value", value}};
    }
    throw engine::ConsoleError("PlayerData has no field " + args[1]);
}

}  // namespace

void registerDataCommands(engine::Console& console) {
    console.add("player", "player: every field of the player record", [](const engine::ConsoleArgs&) {
        return nlohmann::json{{"player", toJson(SaveFormat::PlayerDataLayout(), DataManager::Instance().playerData)}};
    });
    console.add("set", "set FIELD VALUE: sets one field of the player record (VALUE is the rest of the line)",
                setPlayerField);
    console.add("tasks", "tasks: the daily task list", [](const engine::ConsoleArgs&) {
        return nlohmann::json{{"tasks", toJson(SaveFormat::TaskInfoLayout(), DataManager::Instance().allTaskInfo)}};
    });
    console.add("onlinerewards", "onlinerewards: the online reward list", [](const engine::ConsoleArgs&) {
        return nlohmann::json{
            {"onlinerewards", toJson(SaveFormat::OnlineRewardInfoLayout(), DataManager::Instance().allOnlineRewardInfo)}};
    });
    console.add("records", "records: the withdrawal records", [](const engine::ConsoleArgs&) {
        return nlohmann::json{{"records", toJson(SaveFormat::WithdrawalRecordInfoLayout(),
                                                 DataManager::Instance().allWithdrawalRecordInfo)}};
    });
    console.add("sent", "sent: what each cash-out request took and sent, and the key counter", [](const engine::ConsoleArgs&) {
        // ToJson returns text; parsing it nests the data in the reply instead of quoting it as one
        // string.
        return nlohmann::json{{"sent", nlohmann::json::parse(ToJson(DataManager::Instance().sentCashOuts))}};
    });
    console.add("save", "save: writes the player, task, online reward and withdrawal record files",
                [](const engine::ConsoleArgs&) {
                    // All four run even when one fails.
                    bool player = SaveData::SavePlayerData();
                    bool tasks = SaveData::SaveTaskData();
                    bool rewards = SaveData::SaveOnlineRewardData();
                    bool records = SaveData::SaveWithdrawalRecordData();
                    // The error comes after all the attempts, so files that were written stay
                    // written.
                    if (!(player && tasks && rewards && records)) throw engine::ConsoleError("a save failed; see the log");
                    return nlohmann::json{{"saved", {"PlayerData", "TaskData", "OnlineRewardData", "WithdrawalRecordData"}}};
                });
}
