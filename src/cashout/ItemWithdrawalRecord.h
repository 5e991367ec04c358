#pragma once
#include "data/WithdrawalRecordInfo.h"
#include "engine/Component.h"

namespace engine {
class Text;
}

// One row of the withdrawal record list: time, account, amount and state of a record.
class ItemWithdrawalRecord : public engine::Component {
public:
    WithdrawalRecordInfo curRecord;

    void SetData(const WithdrawalRecordInfo& record);
    // 1 reads "in review"; every other state reads "Apporved".
    static const char* StateText(int state);

protected:
    void awake() override;

private:
    engine::Text* txtWithdrawalTime = nullptr;
    engine::Text* txtPaypalAccount = nullptr;
    engine::Text* txtAmount = nullptr;
    engine::Text* txtState = nullptr;
};
