#pragma once
#include "frame/PanelContracts.h"
#include "rewards/TurntablePrizePanel.h"

namespace engine {
class Text;
}

// Hands over a coin or cash prize of the wheel. It also serves as the notice of coins an offerwall
// has already credited, and then credits nothing.
class UITurntableGift : public TurntablePrizePanel, public OffersRewardPanel {
public:
    void OnReceiveOffersReward(int coins) override;

    bool isOffersReward = false;

protected:
    void FindControls() override;
    void ShowPrize() override;
    bool ShowsWheelPrize() const override { return !isOffersReward; }
    void OnButton() override;
    void Credit(const std::string& type, float count) override;

private:
    void SetTip(bool shown, const char* text);

    engine::Text* txtCoin = nullptr;
    engine::Text* txtTip_ = nullptr;
    engine::Image* imgCoin_ = nullptr;
    engine::Image* imgIcon_ = nullptr;
};
