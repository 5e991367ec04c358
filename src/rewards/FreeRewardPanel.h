#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"

struct PlayerData;

namespace engine {
class Slider;
class Text;
}  // namespace engine

// What sets the free coin panel apart from the free cash panel: the saved cycle it runs, its events,
// its reward kind and the names in its layout.
struct FreeCycleKind {
    int rewardKind;                                  // UIFreeReward kind: 1 coins, 2 cash
    std::int32_t PlayerData::*canReceiveTimes;       // watches left, 5 to 0
    std::int32_t PlayerData::*receiveTimes;          // watches used, 0 to 5
    std::string PlayerData::*lastCdTime;             // start of the cooldown or of a fresh cycle
    std::int32_t PlayerData::*adViews;
    std::string_view openEvent;                      // custom events
    std::string_view clickEvent;
    std::string_view cdEvent;                        // bus events
    std::string_view tipsEvent;
    const char* routine;                             // the countdown's sequence name
    const char* maskPath;                            // below each grid item
    bool ladderLabels;                               // grid items carry "btnCoin/txtCoin"
    std::atomic<int>* rewardsToShow;                 // reward callbacks whose OpenFreeReward is pending
};

// A panel that pays a reward for each of five rewarded videos per cycle, then cools down for 300 s
// before a fresh cycle of five begins. UIFreeCoin and UIFreeCash are this panel with their own kind.
class FreeRewardPanel : public engine::Component {
public:
    static constexpr int kWatchesPerCycle = 5;
    static constexpr float kCdSeconds = 300;

    float cdRemaining = 0;

protected:
    explicit FreeRewardPanel(const FreeCycleKind& cycle) : cycle_(cycle) {}

    void awake() override;
    void onEnable() override;
    void start() override;
    void onDisable() override;
    void onDestroy() override;
    // Back from the background: the countdown stands where its stored start puts it.
    void onFocus(bool focused) override;

private:
    struct GridItem {
        engine::Node* mask = nullptr;
        engine::Text* txtCoin = nullptr;
    };

    void Refresh();
    void ProgressDisplay();
    engine::Sequence CountDown();
    void OnBtnWatchClick();
    void OnCdEvent();
    void OnOpenFreeReward();
    PlayerData& Player() const;

    const FreeCycleKind& cycle_;
    std::vector<GridItem> items_;
    std::vector<engine::Node*> stars_;
    engine::Node* btnWatch_ = nullptr;
    engine::Node* bgCd_ = nullptr;
    engine::Text* txtCd_ = nullptr;
    engine::Slider* progress_ = nullptr;
};
