/*
 * Moves an amount out of a balance, asks the SDK to pay it and applies the verdict. Send stores a
 * record and a sent entry that share id and time, then Ask passes the entry's key to the SDK. The
 * answer comes back to Settle, which goes from key to entry to record. AskAgainInReview feeds
 * records still in review through the same Ask. All state lives in DataManager; Send, Settle and
 * AskAgainInReview hold the world lock while they use it, and the helpers rely on that.
 */
#include "cashout/CashOutRequest.h"

#include <algorithm>
#include <memory>

#include "cashout/PlainNumber.h"
#include "data/DataManager.h"
#include "data/DateText.h"
#include "data/SaveData.h"
#include "engine/Log.h"
#include "engine/WorldLock.h"
#include "frame/EventManager.h"
#include "frame/EventName.h"
#include "frame/SaveFailedTip.h"
#include "sdk/VelkraApp.h"

namespace CashOutRequest {
namespace {

constexpr std::int32_t kInReview = 1;
constexpr std::int32_t kApproved = 0;

PlayerData& Player() { return DataManager::Instance().playerData; }
std::vector<WithdrawalRecordInfo>& Records() { return DataManager::Instance().allWithdrawalRecordInfo; }
SentCashOuts& Sent() { return DataManager::Instance().sentCashOuts; }

// Returns a reference, so callers change the player's balance in place.
float& BalanceOf(bool cash) { return cash ? Player().paypal : Player().coin; }

std::set<std::string>& Asked() { return DataManager::Instance().cashOutKeysAsked; }

std::vector<WithdrawalRecordInfo>::iterator FindRecord(std::int32_t id, const std::string& time) {
    return std::find_if(Records().begin(), Records().end(),
                        [&](const WithdrawalRecordInfo& r) { return r.id == id && r.time == time; });
}

// Applies a verdict once: a repeated one finds the record approved, or its entry gone after a
// refusal, and is ignored. The accepted entry stays in the list, only a refused one is removed.
void Settle(const std::string& key, bool accepted, const std::function<void()>& onAccepted) {
    engine::WorldLock lock(engine::worldMutex());
    auto& requests = Sent().requests;
    const auto sent = std::find_if(requests.begin(), requests.end(), [&](const SentCashOut& s) { return s.key == key; });
    // An unknown key gives end() here without touching sent, so the one test below covers both a
    // missing entry and a missing record.
    const auto record = sent == requests.end() ? Records().end() : FindRecord(sent->id, sent->time);
    if (record == Records().end() || record->state != kInReview) {
        engine::Log::warning("CashOutRequest: an answer for a request with no record in review is ignored");
        return;
    }
    if (accepted) {
        record->state = kApproved;
    } else {
        // The refund must read the entry before it is erased. With 50 in the balance and a take of
        // 20, Send leaves 30 and a refusal brings back 50.
        BalanceOf(sent->cash) += sent->take;
        Records().erase(record);
        requests.erase(sent);
    }
    // A verdict that could not be saved stays in memory, and no other save writes until it is.
    const bool saved = SaveData::SavePlayerAndWithdrawalRecordData();
    // Dispatched even when saving failed, since the data in memory has changed already.
    EventManager::MainThreadDispatchEvent(EventName::OnPlayerDataChange);
    if (accepted && onAccepted) onAccepted();
    if (!saved) ShowSaveFailedTip();
}

void Ask(const SentCashOut& sent, std::function<void()> onAccepted) {
    // Marked when asked, not when answered, so a later AskAgainInReview does not repeat a request
    // still waiting.
    Asked().insert(sent.key);
    VelkraSDK::VelkraApp::Cashout(sent.gear, sent.coin, sent.days, sent.adViews, sent.amount,
                                  std::make_shared<VelkraSDK::CashoutCallbackListener>(
                                      [key = sent.key, onAccepted = std::move(onAccepted)](bool ok) {
                                          // Works from a copied key, because entries may be added
                                          // or erased before the answer comes.
                                          Settle(key, ok, onAccepted);
                                      }),
                                  sent.key);
}

// Ids stay unique when refused records have been removed from the middle of the list, and never
// meet the entry of a record the list no longer holds.
std::int32_t NextId() {
    // With records 0 and 2 and a sent entry 4 the result is 5; with both lists empty it is 0.
    std::int32_t next = 0;
    for (const auto& r : Records()) next = std::max(next, r.id + 1);
    for (const auto& s : Sent().requests) next = std::max(next, s.id + 1);
    return next;
}

// A record in review saved before the game kept what requests sent: it was sent under "id@time",
// and its take is what the gear list holds for its amount now. False while the list has no such gear.
bool EntryOfOlderRecord(const WithdrawalRecordInfo& record, SentCashOut& sent) {
    const PlayerData& player = Player();
    sent.id = record.id;
    sent.time = record.time;
    sent.key = std::to_string(record.id) + "@" + record.time;
    sent.amount = record.amount;
    sent.days = player.gameDays;
    // An empty account marks a cash withdrawal; its take is the dollar amount itself and its gear
    // stays blank.
    sent.cash = record.account.empty();
    if (sent.cash) {
        sent.take = static_cast<float>(record.amount);
        sent.adViews = player.AdViewsPaypal;
        return true;
    }
    const auto& gears = DataManager::Instance().listCashOutData;
    const auto gear = std::find_if(gears.begin(), gears.end(), [&](const CashOutData& g) { return g.amount == record.amount; });
    if (gear == gears.end()) {
        engine::Log::warning("CashOutRequest: no gear of $" + std::to_string(record.amount) +
                             " to ask again about a redemption in review; it stays in review");
        return false;
    }
    sent.gear = *gear;
    // For a gear of amount 10 and gold 5000, a record of 10 gets a take of 5000, which a refusal
    // would pay back in coins.
    sent.take = static_cast<float>(gear->gold);
    sent.adViews = player.AdViewsCoin;
    sent.coin = PlainNumber::CoinFigure(player.coin);
    return true;
}

}  // namespace

// True means the request went out, not that it was accepted. False means it was not sent, for want
// of balance or because saving failed.
bool Send(const Order& order, std::function<void()> onAccepted) {
    engine::WorldLock lock(engine::worldMutex());
    const bool cash = order.balance == Balance::Cash;
    float& balance = BalanceOf(cash);
    // Written as a negation so that a NaN take is refused too. A take equal to the balance passes
    // and leaves 0.
    if (!(order.take > 0) || balance < order.take) return false;

    WithdrawalRecordInfo record;
    record.id = NextId();
    record.time = DateText::Now();
    record.account = order.account;
    record.amount = order.amount;
    record.state = kInReview;
    // The count of the key stays used whatever happens to this request.
    const SentCashOut sent{record.id,    record.time, Sent().NewKey(),   cash,       order.take,
                           order.gear,   order.amount, order.coinFigure, order.days, order.adViews};
    balance -= order.take;
    // The sent entry has copied the id and time by now, so the record can be moved from.
    Records().push_back(std::move(record));
    Sent().requests.push_back(sent);
    if (!SaveData::SavePlayerAndWithdrawalRecordData()) {
        // Nothing may leave the game that the files do not hold.
        balance += order.take;
        // Both lists still end with the entries pushed above, so popping the last ones undoes
        // exactly this request.
        Records().pop_back();
        Sent().requests.pop_back();
        engine::Log::error("CashOutRequest: the request is not sent, since it could not be saved");
        ShowSaveFailedTip();
        return false;
    }
    EventManager::MainThreadDispatchEvent(EventName::OnPlayerDataChange);
    Ask(sent, std::move(onAccepted));
    return true;
}

void AskAgainInReview() {
    engine::WorldLock lock(engine::worldMutex());
    const DataManager& dm = DataManager::Instance();
    // The first of the two arrivals stops here; the second does the work.
    if (!dm.withdrawalRecordsLoaded || !dm.cashOutDataArrived) return;
    for (const WithdrawalRecordInfo& record : Records()) {
        if (record.state != kInReview) continue;
        SentCashOut sent;
        if (const SentCashOut* known = Sent().Find(record.id, record.time)) {
            sent = *known;
        } else {
            if (!EntryOfOlderRecord(record, sent)) continue;
            // Settle looks the key up in this list, so without the entry the answer would be
            // ignored.
            Sent().requests.push_back(sent);
        }
        if (Asked().count(sent.key)) continue;
        engine::Log::info("CashOutRequest: asking again about the request " + sent.key);
        Ask(sent, {});
    }
}

}  // namespace CashOutRequest
