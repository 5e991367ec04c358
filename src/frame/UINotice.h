#pragma once
#include "engine/Component.h"

// The notice shown once per installation to a player brought by an advertising campaign: it scales
// in, clears PlayerData.isFirstLogin, and destroys itself when any of its three buttons closes it.
class UINotice : public engine::Component {
public:
    static constexpr const char* kNoticeText =
        "We might collect the data necessary for you to cash out. Please input your Paypal account after you "
        "achieve $200.";

protected:
    void start() override;
    void onDestroy() override;

private:
    void Close();
    engine::Node* bg_ = nullptr;
};
