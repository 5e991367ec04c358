#pragma once
#include <vector>

#include "data/OnlineRewardInfo.h"
#include "data/PlayerData.h"
#include "data/TaskInfo.h"
#include "data/WithdrawalRecordInfo.h"

// The four save files. A load reads its file anew; a missing file gives the defaults, and a file
// that exists but cannot be read is reported, moved aside under a ".damaged-<time>" name and
// replaced by the defaults. A save replaces its file atomically from DataManager's state and
// returns false (with an error line) when it could not, leaving the previous file in place.
class SaveData {
public:
    static PlayerData LoadPlayerData();
    static std::vector<TaskInfo> LoadTaskData();
    static std::vector<OnlineRewardInfo> LoadOnlineRewardData();
    static std::vector<WithdrawalRecordInfo> LoadWithdrawalRecordData();

    static bool SavePlayerData();
    static bool SaveTaskData();
    static bool SaveOnlineRewardData();
    static bool SaveWithdrawalRecordData();
};
