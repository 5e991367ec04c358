#include "cashout/WithdrawalRecords.h"

#include "data/DataManager.h"
#include "data/DateText.h"
#include "data/SaveData.h"
#include "frame/UIManager.h"
#include "frame/UIName.h"

namespace WithdrawalRecords {

void Append(const std::string& account, double amount) {
    auto& records = DataManager::Instance().allWithdrawalRecordInfo;
    WithdrawalRecordInfo record;
    record.id = static_cast<std::int32_t>(records.size());
    record.time = DateText::Now();
    record.account = account;
    record.amount = amount;
    record.state = 0;
    records.push_back(std::move(record));
    SaveData::SaveWithdrawalRecordData();
}

void OpenList() {
    UIManager* manager = UIManager::Instance();
    if (!manager) return;
    if (DataManager::Instance().allWithdrawalRecordInfo.empty())
        manager->ShowTips("No Withdrawal record");
    else
        manager->OpenUI(UIName::UIWithdrawalRecord);
}

}  // namespace WithdrawalRecords
