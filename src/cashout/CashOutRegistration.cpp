/*
 * Ties the cash-out components to their registry names and hooks one function to two arrivals.
 * That function returns early until both sets of data are in and passes over keys already asked in
 * this run, so the arrivals may come in either order.
 */
#include "cashout/CashOutRegistration.h"

#include "cashout/CashOutRequest.h"
#include "cashout/ItemWithdrawalRecord.h"
#include "cashout/UIWithdarwCoin.h"
#include "cashout/UIWithdarwPaypal.h"
#include "cashout/UIWithdrawalRecord.h"
#include "data/SaveData.h"
#include "engine/ComponentRegistry.h"
#include "frame/UIManager.h"

void registerCashOutComponents(engine::ComponentRegistry& registry) {
    registry.add<UIWithdarwCoin>("UIWithdarwCoin");
    registry.add<UIWithdarwPaypal>("UIWithdarwPaypal");
    registry.add<UIWithdrawalRecord>("UIWithdrawalRecord");
    registry.add<ItemWithdrawalRecord>("ItemWithdrawalRecord");
    // Whichever of the two comes last finds both the records and the gear list in.
    UIManager::OnCashOutDataArrived = CashOutRequest::AskAgainInReview;
    SaveData::OnWithdrawalRecordsLoaded = CashOutRequest::AskAgainInReview;
}
