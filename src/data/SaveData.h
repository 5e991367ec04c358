#pragma once

#include <functional>
#include <vector>

#include "data/OnlineRewardInfo.h"
#include "data/SentCashOuts.h"
#include "data/PlayerData.h"
#include "data/TaskInfo.h"
#include "data/WithdrawalRecordInfo.h"
#include "engine/Component.h"

// The four save files and the component that loads them at the start of the game, saves the
// player file when the application loses focus or ends, and handles the back key.
//
// A load reads its file anew; a missing file gives the defaults, and a file that exists but cannot
// be read is reported, moved aside under a ".damaged-<time>" name and replaced by the defaults. A
// save replaces its file atomically from DataManager's state and returns false (with an error
// line) when it could not, leaving the previous file in place.
//
// A grouped save (the Save...And... operations) that fails keeps the change in memory and leaves
// its files owed: every later save, of any file, first writes the owed files as one group, and is
// refused (false) while they cannot be written; so a lone save never writes a file that disagrees
// with the others on disk.
class SaveData : public engine::Component {
public:
    static PlayerData LoadPlayerData();
    static std::vector<TaskInfo> LoadTaskData();
    static std::vector<OnlineRewardInfo> LoadOnlineRewardData();
    static std::vector<WithdrawalRecordInfo> LoadWithdrawalRecordData();
    static SentCashOuts LoadSentCashOuts();

    static bool SavePlayerData();
    static bool SaveTaskData();
    static bool SaveOnlineRewardData();
    static bool SaveWithdrawalRecordData();
    // The player file, the withdrawal record file and the sent requests' file replaced as one,
    // for money that moves between the balances and the records: a kill leaves all old or all new.
    static bool SavePlayerAndWithdrawalRecordData();
    // The player file and the task file replaced as one, for a task reward: a kill can neither pay
    // it and leave it collectable nor mark it collected unpaid.
    static bool SavePlayerAndTaskData();

    // Runs once the withdrawal records and their sent requests are loaded, at the first frame.
    static inline std::function<void()> OnWithdrawalRecordsLoaded;

protected:
    void awake() override;
    void start() override;
    void update(float dt) override;
    void onFocus(bool focused) override;
    void onDestroy() override;

private:
    engine::Sequence resetTimes();

    int backKeyCount = 1;
};

namespace engine {
class ComponentRegistry;
}

void registerDataComponents(engine::ComponentRegistry& registry);
