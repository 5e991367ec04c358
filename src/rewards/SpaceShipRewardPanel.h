#pragma once
#include <functional>
#include <string_view>

#include "engine/Component.h"
#include "frame/AudioSourceType.h"

namespace engine {
class Text;
}

// What the spaceship's two reward panels share: a card scaled in at every show with a reward for one
// rewarded video, and a close button that shows only 3 s into every show. Closing or paying frees
// the spaceship to fly again (the panel manager's isCanSpaceShipMove).
class SpaceShipRewardPanel : public engine::Component {
public:
    static constexpr float kCloseDelay = 3;

    float closeDelay = kCloseDelay;
    bool isCloseShown = false;

protected:
    // What tells one panel from the other.
    struct PanelTraits {
        const char* amountText;       // the amount's text below the panel
        std::string_view openEvent;   // custom event sent at every show
        std::string_view rewardEvent; // the panel's own reward event
        AudioSourceType rewardSound;
        bool closeMayShowInterstitial;  // one close in three, when one is ready
        bool freeShipOnRewardAtOnce;    // otherwise when the closing animation ends
    };
    explicit SpaceShipRewardPanel(PanelTraits traits) : traits_(traits) {}

    void awake() override;
    void onEnable() override;
    void start() override;
    void update(float dt) override;
    void onDestroy() override;

    // At every show, after the open animation has begun.
    virtual void OnShown() {}
    // Once, after the first show, before the buttons are bound.
    virtual void OnFirstShown() {}
    // The reward of one watched video, run on the SDK's thread: records and queued events only.
    virtual std::function<void()> VideoReward() const = 0;

    engine::Text* txtAmount = nullptr;

private:
    void OnBtnCloseClick();
    void OnBtnFreeClick();
    void OnRewardVideoAd();
    void Close(std::function<void()> then = {});

    PanelTraits traits_;
    engine::Node* BG = nullptr;
    engine::Node* btnClose_ = nullptr;
};
