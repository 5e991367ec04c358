#include "sdkhost/CashOutService.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "data/DateText.h"

bool CashOutService::review(const Request& request, const HostSettings& settings) {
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
    const auto gear = nlohmann::json::parse(request.gearJson, nullptr, /*allow_exceptions=*/false);
    line["gear"] = gear.is_discarded() ? nlohmann::json(request.gearJson) : gear;
    line["accepted"] = accepted;
    line["reason"] = reason;

    std::lock_guard lock(mutex_);
    std::ofstream out(ledger_, std::ios::app | std::ios::binary);
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out.flush();
    if (!out) engine::Log::error("VelkraHost: cannot write the cash-out ledger " + ledger_.string());
    return accepted;
}
