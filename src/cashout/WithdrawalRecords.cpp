/*
 * Chooses between the record list and a tip according to whether records exist, and does nothing
 * while there is no UIManager.
 */
#include "cashout/WithdrawalRecords.h"

#include "data/DataManager.h"
#include "frame/UIManager.h"
#include "frame/UIName.h"

namespace WithdrawalRecords {

void OpenList() {
    UIManager* manager = UIManager::Instance();
    if (!manager) return;
    if (DataManager::Instance().allWithdrawalRecordInfo.empty())
        manager->ShowTips("No Withdrawal record");
    else
        manager->OpenUI(UIName::UIWithdrawalRecord);
}

}  // namespace WithdrawalRecords
