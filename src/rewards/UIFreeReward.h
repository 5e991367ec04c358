#pragma once
#include <array>

#include "engine/Component.h"
#include "engine/Math.h"
#include "rewards/CashAmountDraw.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// The pop-up that shows and pays one free coin or free cash watch: the amount, and for the fifth
// watch of a cycle a prop as well. Either button sends the icons flying to their points and pays.
class UIFreeReward : public engine::Component {
public:
    static constexpr int kCoins = 1;
    static constexpr int kCash = 2;
    // Coins by the watch of the cycle, first to fifth.
    static constexpr std::array<int, 5> kCoinLadder{200, 250, 300, 350, 400};
    // The coins of the watch just used (giftCoinReceiveTimes); 0, logged, when no watch is used.
    static int CoinAmount();

    // Fills the pop-up for one reward of the kind; called right after it has been shown.
    void SetData(int kind);

    int kind = kCoins;
    CashAmountDraw cashDraw;
    // What the pop-up shows is what it pays, even when the cycle starts afresh while it waits.
    int shownCoins = 0;
    bool shownProp = false;

protected:
    void awake() override;
    void onEnable() override;
    void start() override;

private:
    void Collect();
    void Pay();
    void SetButtonsPressable(bool pressable);
    // A place in the panel's own space, where the flying icons move.
    engine::Vec3 PanelPosition(const engine::Node* of) const;

    engine::Node* BG = nullptr;
    engine::Image* imgIcon = nullptr;
    engine::Text* txtNum = nullptr;
    engine::Node* imgCoin = nullptr;
    engine::Node* imgPaypal = nullptr;
    engine::Image* imgIconProp = nullptr;
    engine::Node* txtTip = nullptr;
    engine::Button* btnGet = nullptr;
    engine::Button* btnClose = nullptr;
    engine::Image* imgDynamic = nullptr;
    engine::Image* imgDynamicProp = nullptr;
    engine::Node* trsCoinPoint = nullptr;
    engine::Node* trsPaypalPoint = nullptr;
    engine::Node* trsCutPoint = nullptr;
    engine::Node* trsResetPoint = nullptr;
};
