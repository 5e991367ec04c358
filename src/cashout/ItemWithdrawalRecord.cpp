/*
 * Fills one list row from a withdrawal record. awake finds the four texts by name, and SetData
 * keeps a copy of the record and writes each text that was found. A SetData before awake therefore
 * only stores the record, and awake does not show it afterwards.
 */
#include "cashout/ItemWithdrawalRecord.h"

#include "cashout/PlainNumber.h"
#include "engine/Graphic.h"
#include "frame/PanelControls.h"

const char* ItemWithdrawalRecord::StateText(int state) { return state == 1 ? "in review" : "Apporved"; }

void ItemWithdrawalRecord::awake() {
    txtWithdrawalTime = PanelControls::Control<engine::Text>(*this, "txtWithdrawalTime");
    txtPaypalAccount = PanelControls::Control<engine::Text>(*this, "txtPaypalAccount");
    txtAmount = PanelControls::Control<engine::Text>(*this, "txtAmount");
    txtState = PanelControls::Control<engine::Text>(*this, "txtState");
}

void ItemWithdrawalRecord::SetData(const WithdrawalRecordInfo& record) {
    curRecord = record;
    if (txtWithdrawalTime) txtWithdrawalTime->text = record.time;
    if (txtPaypalAccount) txtPaypalAccount->text = record.account;
    if (txtAmount) txtAmount->text = PlainNumber::Text(record.amount) + "$";
    if (txtState) txtState->text = StateText(record.state);
}
