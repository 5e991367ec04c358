#pragma once
#include <vector>

#include "engine/Component.h"

class ItemWithdrawalRecord;
struct WithdrawalRecordInfo;

// The list of the player's accepted cash-out requests, oldest first, one row per record. Rows are
// made once per record and refreshed at every show; records added meanwhile get rows at the end.
class UIWithdrawalRecord : public engine::Component {
public:
    std::vector<ItemWithdrawalRecord*> recordItems;

protected:
    void awake() override;
    void onEnable() override;
    void start() override;

private:
    void MakeRow(const WithdrawalRecordInfo& record);
    void OnBtnCloseClick();

    engine::Node* bg_ = nullptr;
    engine::Node* grid_ = nullptr;
    engine::Node* rowTemplate_ = nullptr;
};
