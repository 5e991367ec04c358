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
#include "sdk/VelkraApp.h"

namespace CashOutRequest {
namespace {

constexpr std::int32_t kInReview = 1;
constexpr std::int32_t kApproved = 0;

PlayerData& Player() { return DataManager::Instance().playerData; }
std::vector<WithdrawalRecordInfo>& Records() { return DataManager::Instance().allWithdrawalRecordInfo; }

float& BalanceOf(Balance balance) { return balance == Balance::Coin ? Player().coin : Player().paypal; }

std::set<std::string>& Asked() { return DataManager::Instance().cashOutKeysAsked; }

std::vector<WithdrawalRecordInfo>::iterator FindRecord(const std::string& key) {
    return std::find_if(Records().begin(), Records().end(),
                        [&](const WithdrawalRecordInfo& r) { return KeyOf(r.id, r.time) == key; });
}

void Settle(const std::string& key, Balance balance, float take, bool accepted, const std::function<void()>& onAccepted) {
    engine::WorldLock lock(engine::worldMutex());
    const auto record = FindRecord(key);
    if (record == Records().end() || record->state != kInReview) {
        engine::Log::warning("CashOutRequest: an answer for a request with no record in review is ignored");
        return;
    }
    if (accepted) {
        record->state = kApproved;
    } else {
        BalanceOf(balance) += take;
        Records().erase(record);
    }
    SaveData::SavePlayerAndWithdrawalRecordData();
    EventManager::MainThreadDispatchEvent(EventName::OnPlayerDataChange);
    if (accepted && onAccepted) onAccepted();
}

void Ask(const Order& order, const std::string& key, std::function<void()> onAccepted) {
    Asked().insert(key);
    VelkraSDK::VelkraApp::Cashout(
        order.gear, order.coinFigure, order.days, order.adViews, order.amount,
        std::make_shared<VelkraSDK::CashoutCallbackListener>(
            [key, balance = order.balance, take = order.take, onAccepted = std::move(onAccepted)](bool ok) {
                Settle(key, balance, take, ok, onAccepted);
            }),
        key);
}

// Ids stay unique when refused records have been removed from the middle of the list.
std::int32_t NextId() {
    std::int32_t next = 0;
    for (const auto& r : Records()) next = std::max(next, r.id + 1);
    return next;
}

}  // namespace

std::string KeyOf(int id, const std::string& time) { return std::to_string(id) + "@" + time; }

bool Send(const Order& order, std::function<void()> onAccepted) {
    engine::WorldLock lock(engine::worldMutex());
    float& balance = BalanceOf(order.balance);
    if (!(order.take > 0) || balance < order.take) return false;

    WithdrawalRecordInfo record;
    record.id = NextId();
    record.time = DateText::Now();
    // A record refused and removed in this same second may have had this id: its key is the ledger's.
    while (Asked().count(KeyOf(record.id, record.time))) ++record.id;
    record.account = order.account;
    record.amount = order.amount;
    record.state = kInReview;
    const std::string key = KeyOf(record.id, record.time);
    balance -= order.take;
    Records().push_back(std::move(record));
    if (!SaveData::SavePlayerAndWithdrawalRecordData()) {
        // Nothing may leave the game that the files do not hold.
        balance += order.take;
        Records().pop_back();
        engine::Log::error("CashOutRequest: the request is not sent, since it could not be saved");
        return false;
    }
    EventManager::MainThreadDispatchEvent(EventName::OnPlayerDataChange);
    Ask(order, key, std::move(onAccepted));
    return true;
}

void AskAgainInReview() {
    engine::WorldLock lock(engine::worldMutex());
    const PlayerData& player = Player();
    for (const WithdrawalRecordInfo& record : Records()) {
        const std::string key = KeyOf(record.id, record.time);
        if (record.state != kInReview || Asked().count(key)) continue;
        Order order;
        order.account = record.account;
        order.amount = record.amount;
        order.days = player.gameDays;
        if (record.account.empty()) {
            order.balance = Balance::Cash;
            order.take = static_cast<float>(record.amount);
            order.adViews = player.AdViewsPaypal;
        } else {
            const auto& gears = DataManager::Instance().listCashOutData;
            const auto gear = std::find_if(gears.begin(), gears.end(), [&](const CashOutData& g) { return g.amount == record.amount; });
            if (gear == gears.end()) {
                engine::Log::warning("CashOutRequest: no gear of $" + std::to_string(record.amount) +
                                     " to ask again about a redemption in review; it stays in review");
                continue;
            }
            order.balance = Balance::Coin;
            order.gear = *gear;
            order.take = static_cast<float>(gear->gold);
            order.adViews = player.AdViewsCoin;
            order.coinFigure = PlainNumber::CoinFigure(player.coin);
        }
        engine::Log::info("CashOutRequest: asking again about the request " + key);
        Ask(order, key, {});
    }
}

}  // namespace CashOutRequest
