#pragma once
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "sdkhost/HostSettings.h"

// Reviews cash-out requests by the policy of the settings and keeps a ledger of every request and
// its verdict, one JSON line each, in the data directory. A request whose gear carries a "request"
// key already in the ledger is a repeat (the game asking again after its answer was lost): it gets
// the verdict the ledger holds and adds no line, so one request is never paid twice. A request is
// answered only once its verdict is in the ledger: with the ledger unreadable or unwritable it is
// left unanswered, as a service that is down would leave it, and the game asks again later.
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
    // Decides and writes the ledger line; true when the request is accepted, nothing when the
    // ledger cannot be read or written.
    std::optional<bool> review(const Request& request, const HostSettings& settings);
    const std::filesystem::path& ledgerFile() const { return ledger_; }

private:
    // Reads the verdicts of earlier requests once; false (and logged) when the ledger is unusable.
    bool readVerdicts();

    std::filesystem::path ledger_;
    std::mutex mutex_;
    std::optional<std::map<std::string, bool>> verdicts_;  // by request key, read from the ledger once
};
