#pragma once
#include <filesystem>
#include <mutex>
#include <string>

#include "sdkhost/HostSettings.h"

// Reviews cash-out requests by the policy of the settings and keeps a ledger of every request and
// its verdict, one JSON line each, in the data directory.
class CashOutService {
public:
    struct Request {
        std::string gearJson;  // the record as sent
        int coin = 0;
        int days = 0;
        int adViews = 0;
        double amount = 0;
    };

    explicit CashOutService(std::filesystem::path ledgerFile) : ledger_(std::move(ledgerFile)) {}
    // Decides and writes the ledger line; true when the request is accepted.
    bool review(const Request& request, const HostSettings& settings);
    const std::filesystem::path& ledgerFile() const { return ledger_; }

private:
    std::filesystem::path ledger_;
    std::mutex mutex_;
};
