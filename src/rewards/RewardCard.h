#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "game/BoardContracts.h"

namespace engine {
class Text;
}

// What the coin card and the cash card share: a card the board opens after certain turns, scaled in
// at every show, with a button that pays its reward for one rewarded video and a button that closes
// it without one (with an interstitial when one is ready). Either button clears the board's turn flags.
class RewardCard : public engine::Component, public RewardCardPanel {
public:
    void SetTxtTitle(const std::string& text) override;

protected:
    // What tells one card from the other.
    struct CardTraits {
        const char* amountText;   // the amount's text below the panel
        const char* noRewardButton;
        std::string_view openEvent;          // custom event sent at every show
        std::string_view interstitialEvent;  // custom event sent when the no-reward interstitial closes
        std::string_view rewardEvent;        // the card's own reward event
    };
    explicit RewardCard(CardTraits traits) : traits_(traits) {}

    void awake() override;
    void onEnable() override;
    void start() override;
    void onDestroy() override;

    // At every show, after the open animation has begun: the amount and its text.
    virtual void OnShown() = 0;
    // Once, after the first show, before the buttons are bound.
    virtual void OnFirstShown() {}
    // The reward of one watched video, run on the SDK's thread: records and queued events only.
    virtual std::function<void()> VideoReward() const = 0;
    // The card's own reward event, on the main thread.
    virtual void OnRewardVideoAd() = 0;
    // After the no-reward button has started the close.
    virtual void AfterNoReward() {}
    // When the panel is destroyed, after the reward event's handler is gone.
    virtual void OnDestroyed() {}

    // Scales the card to 0, then hides the panel.
    void Close();

    engine::Node* BG = nullptr;
    engine::Text* txtTitle = nullptr;
    engine::Text* txtAmount = nullptr;

private:
    void OnBtnGetClick();
    void OnNoRewardClick();

    CardTraits traits_;
};
