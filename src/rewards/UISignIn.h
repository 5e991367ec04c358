#pragma once
#include <array>
#include <string>

#include "engine/Component.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// The daily sign-in: seven day items with a coin reward each. Today's reward is collected once per
// calendar day, plain or doubled after a rewarded video, and every collection moves on to the next
// day of the cycle however many days lie between two collections.
class UISignIn : public engine::Component {
public:
    static constexpr std::array<int, 7> kDayRewards{200, 250, 300, 350, 400, 450, 700};
    static constexpr const char* kTodaySprite = "Image/Panel/day_today";  // the day that the buttons collect
    static constexpr const char* kLastTodaySprite = "Image/Panel/day7_today";  // the same for the wide last day
    // The day of the cycle the next collection is for, 0 meaning day 1, and its reward.
    static int CycleDay();
    static int TodayReward();

protected:
    void awake() override;
    void onEnable() override;
    void start() override;
    void onDestroy() override;

private:
    struct DayItem {
        engine::Text* txtDays = nullptr;
        engine::Text* txtCoin = nullptr;
        engine::Node* imgReceived = nullptr;
        engine::Image* face = nullptr;  // the day's card; today's wears its own look
        std::string sprite;             // the card's own look
    };

    void Refresh();
    void OnBtnGetClick();
    void OnBtnDoubleClick();
    void OnBtnCloseClick();
    void OnUISignInCoinAnimation();
    void OnPlayAdSignInTipsChange();
    void SetButtonsPressable(bool pressable);

    std::array<DayItem, 7> items_{};
    engine::Text* txtProgress_ = nullptr;  // optional: "3 of 7 days", the days collected this cycle
    void ShowProgress(bool open);
    int currentItem_ = 0;
    engine::Button* btnGet_ = nullptr;
    engine::Button* btnDouble_ = nullptr;
};
