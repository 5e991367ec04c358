#pragma once
#include <string>

// The player's accepted cash-out requests (DataManager.allWithdrawalRecordInfo) as the two cash-out
// panels use them.
namespace WithdrawalRecords {

// Appends the record of a request accepted now (id = the records before it, state 0) and saves the
// record file. Runs on the SDK's thread under the world lock.
void Append(const std::string& account, double amount);

// The record button: the list panel, or the tip "No Withdrawal record" while there are none.
void OpenList();

}  // namespace WithdrawalRecords
