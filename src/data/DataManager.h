#pragma once
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/CardInfo.h"
#include "data/CashOutData.h"
#include "data/OnlineRewardInfo.h"
#include "data/SentCashOuts.h"
#include "data/PlayerData.h"
#include "data/PropInfo.h"
#include "data/TaskInfo.h"
#include "data/WithdrawalRecordInfo.h"
#include "engine/WallClock.h"

// All game state, one instance for the whole process. Components read and change the members
// directly; the saved values are put in place by SaveData when the game starts.
class DataManager {
public:
    static DataManager& Instance();

    // Cards are shared: the deck hands each record to the card view that shows it.
    std::vector<std::shared_ptr<CardInfo>> cards;
    PlayerData playerData;
    std::vector<TaskInfo> allTaskInfo;
    std::vector<OnlineRewardInfo> allOnlineRewardInfo;
    std::vector<PropInfo> allShopItem;
    std::vector<WithdrawalRecordInfo> allWithdrawalRecordInfo;
    SentCashOuts sentCashOuts;  // saved with allWithdrawalRecordInfo
    bool withdrawalRecordsLoaded = false;
    std::vector<CashOutData> listCashOutData;
    engine::WallTime dtCDTime{};  // the turntable reference time, in memory only
    // The organic flag of this session's SDK initialisation result, once it has come. Loading
    // the player file puts it back over the saved flag, so the result holds whichever comes first.
    std::optional<bool> organicResult;
    std::set<std::string> cashOutKeysAsked;  // keys of the cash-out requests sent in this run
    bool cashOutDataArrived = false;         // the SDK's gear list came in this run
    // The files of a grouped save that failed (SaveData's), owed before any other save may write.
    unsigned unsavedGroup = 0;

    // The deck; defined with the board, in src/game/DataManagerDeck.cpp.
    std::vector<std::shared_ptr<CardInfo>>& CreateCards();
    int RandomCardSize();
    int RandomCardType();
    std::vector<std::shared_ptr<CardInfo>>& Reshuffle();

    void GetAllTask();
    void TaskProgressChange(int type);
    bool GetTaskCanReceive() const;

    void GetAllOnlineReward();
    void OnlineProgressChange(int id);
    bool GetOnlineRewardCanReceive() const;
    int GetOnlineRewardCanReceiveCount();

    void GetAllChest();
    PropInfo GetPropById(int id) const;

private:
    int nextCardId = 0;
    int canReceiveCount = 0;
};
