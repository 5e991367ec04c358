#pragma once
#include <array>

#include "engine/Component.h"
#include "engine/Tween.h"
#include "rewards/CashAmountDraw.h"

// The prize wheel: eight 45-degree sectors. A spin turns it two full turns and then `spinAngle`
// degrees more, and the sector that angle falls in decides the prize, which a prize panel then pays.
// One free spin is held at most; every other spin costs a rewarded video.
class UITurntable : public engine::Component {
public:
    static constexpr float kSpinSeconds = 3;
    static constexpr float kFullTurnsDegrees = 720;

    // The first angle of the sector that a draw r from 1 to 100 lands in.
    static int SectorStart(int r);
    // The props won for a draw c from 0 to 9: 1, 2 or 3.
    static int PropCount(int c);

    // Writes the prize of `spinAngle` into TurntableData and opens its panel.
    void GrantSpinPrize();
    // Starts a paid spin that waited for the prize before it, once that prize is settled.
    void StartOwedSpin();

    bool isOnclickBtnStart = false;
    float spinAngle = 0;
    CashAmountDraw cashDraw;

protected:
    void awake() override;
    void onEnable() override;
    void start() override;
    void onDestroy() override;
    // The start button looks unavailable while the wheel turns or its prize waits.
    void update(float dt) override;

private:
    void OnBtnStartClick();
    engine::Node* btnStart_ = nullptr;
    void OnBtnCloseClick();
    void OnTurntableImgPlayChange(bool shown);
    void OnStartTruntable();
    void Spin();

    engine::Node* imgPlay = nullptr;
    engine::Node* txtStart = nullptr;
    engine::Node* wheel_ = nullptr;
    // Each sector's glow, lit for the sector a spin won as its prize panel opens (optional art).
    std::array<engine::Node*, 8> lit_{};
    engine::Node* pointer_ = nullptr;  // kicked by the last peg it passes, then settling
    engine::Tween spin_;
    // Paid spins that arrived while a prize was still turning or on show: TurntableData holds one
    // prize, so each waits for the one before it to be settled.
    int spinsOwed_ = 0;
};
