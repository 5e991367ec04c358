/*
 * Answers a cash-out request from the ledger when its key is known there, and otherwise by the
 * configured policy, writing the new verdict before returning it. review() has readVerdicts() fill
 * a map from the file on first use and adds to that map itself afterwards. One mutex spans lookup,
 * decision and write, so two requests with the same key cannot both be decided as new.
 */
#include "sdkhost/CashOutService.h"

#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/AppendFile.h"
#include "engine/BoundedFile.h"
#include "engine/Log.h"
#include "data/DateText.h"

bool CashOutService::readVerdicts() {
    if (verdicts_) return true;
    const engine::BoundedFile ledger = engine::readBoundedFile(ledger_, engine::FileLimit::kLedger);
    if (ledger.failed()) {
        engine::Log::error("VelkraHost: cash-out requests stay unanswered: " + ledger.error);
        return false;
    }
    // Set only after a successful read; after a failed one it stays empty, so the next request
    // tries the file again.
    verdicts_.emplace();
    std::istringstream in(ledger.bytes);
    for (std::string text; std::getline(in, text);) {
        const auto line = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
        // A line that does not parse, such as one cut short, is skipped and the rest still counts.
        if (!line.is_object()) continue;
        const auto accepted = line.find("accepted");
        if (accepted == line.end() || !accepted->is_boolean()) continue;
        // The key sits in the gear, or (as the Java stand-in writes its lines) beside it.
        const auto gear = line.find("gear");
        const nlohmann::json& holder = line.contains("request") || gear == line.end() || !gear->is_object() ? line : *gear;
        const auto request = holder.find("request");
        // emplace keeps the first verdict if a key occurs twice.
        if (request != holder.end() && request->is_string()) verdicts_->emplace(request->get<std::string>(), accepted->get<bool>());
    }
    return true;
}

std::optional<bool> CashOutService::review(const Request& request, const HostSettings& settings) {
    const auto gear = nlohmann::json::parse(request.gearJson, nullptr, /*allow_exceptions=*/false);
    const auto keyField = gear.is_object() ? gear.find("request") : gear.end();
    // Without a usable key the request is decided anew each time and never remembered.
    const std::string key = keyField != gear.end() && keyField->is_string() ? keyField->get<std::string>() : "";

    std::lock_guard lock(mutex_);
    if (!readVerdicts()) return std::nullopt;
    if (const auto known = key.empty() ? verdicts_->end() : verdicts_->find(key); known != verdicts_->end()) {
        engine::Log::info(std::string("VelkraHost: a repeated cash-out request keeps its verdict: ") +
                          (known->second ? "accepted" : "refused"));
        return known->second;
    }
    bool accepted = false;
    std::string reason;
    switch (settings.cashoutPolicy) {
        case HostSettings::CashoutPolicy::Accept:
            accepted = true;
            reason = "accepted by policy";
            break;
        case HostSettings::CashoutPolicy::Refuse:
            reason = "refused by policy";
            break;
        case HostSettings::CashoutPolicy::Rules:
            // Both limits are inclusive. With minDays 3 and minAdViews 10, a request with 3 days
            // and 10 views passes, while 3 days and 9 views is refused.
            accepted = request.days >= settings.minDays && request.adViews >= settings.minAdViews;
            reason = accepted ? "meets the rules" : "needs " + std::to_string(settings.minDays) + " days and " +
                                                        std::to_string(settings.minAdViews) + " ad views";
            break;
    }

    nlohmann::ordered_json line;
    line["time"] = DateText::Now();
    line["amount"] = request.amount;
    line["coin"] = request.coin;
    line["days"] = request.days;
    line["ad_views"] = request.adViews;
    // Gear that does not parse is stored as a plain string, so the ledger line itself stays valid
    // JSON.
    line["gear"] = gear.is_discarded() ? nlohmann::json(request.gearJson) : gear;
    line["accepted"] = accepted;
    line["reason"] = reason;

    // Opened for each line: a ledger put back by other hands between requests is the one written.
    const std::string error = engine::AppendFile(ledger_).append(
        line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n');
    if (!error.empty()) {
        engine::Log::error("VelkraHost: cannot write the cash-out ledger, the request stays unanswered: " + error);
        return std::nullopt;
    }
    // Comes after the append, so a request whose line could not be written is decided and written
    // afresh when it is repeated.
    if (!key.empty()) verdicts_->emplace(key, accepted);
    return accepted;
}
