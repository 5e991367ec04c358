#pragma once

// The player's cash-out requests (DataManager.allWithdrawalRecordInfo) as the two cash-out
// panels use them.
namespace WithdrawalRecords {

// The record button: the list panel, or the tip "No Withdrawal record" while there are none.
void OpenList();

}  // namespace WithdrawalRecords
