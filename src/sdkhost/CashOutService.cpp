#include "sdkhost/CashOutService.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "data/DateText.h"

std::optional<bool> CashOutService::earlierVerdict(const std::string& key) {
    if (!verdicts_) {
        verdicts_.emplace();
        std::ifstream in(ledger_, std::ios::binary);
        for (std::string text; std::getline(in, text);) {
            const auto line = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
            if (!line.is_object()) continue;
            const auto gear = line.find("gear");
            const auto accepted = line.find("accepted");
            if (gear == line.end() || !gear->is_object() || accepted == line.end() || !accepted->is_boolean()) continue;
            const auto request = gear->find("request");
            if (request != gear->end() && request->is_string()) verdicts_->emplace(request->get<std::string>(), accepted->get<bool>());
        }
    }
    const auto it = verdicts_->find(key);
    return it == verdicts_->end() ? std::nullopt : std::optional<bool>(it->second);
}

bool CashOutService::review(const Request& request, const HostSettings& settings) {
    const auto gear = nlohmann::json::parse(request.gearJson, nullptr, /*allow_exceptions=*/false);
    const auto keyField = gear.is_object() ? gear.find("request") : gear.end();
    const std::string key = keyField != gear.end() && keyField->is_string() ? keyField->get<std::string>() : "";

    std::lock_guard lock(mutex_);
    if (!key.empty()) {
        if (const auto verdict = earlierVerdict(key)) {
            engine::Log::info(std::string("VelkraHost: a repeated cash-out request keeps its verdict: ") +
                              (*verdict ? "accepted" : "refused"));
            return *verdict;
        }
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
    line["gear"] = gear.is_discarded() ? nlohmann::json(request.gearJson) : gear;
    line["accepted"] = accepted;
    line["reason"] = reason;

    if (!key.empty()) verdicts_->emplace(key, accepted);
    std::ofstream out(ledger_, std::ios::app | std::ios::binary);
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out.flush();
    if (!out) engine::Log::error("VelkraHost: cannot write the cash-out ledger " + ledger_.string());
    return accepted;
}
