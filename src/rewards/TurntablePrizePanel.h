#pragma once
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

// What the wheel's two prize panels share: the card that scales in, the two buttons, and the icon
// that flies from the card to where the prize is counted before the prize is credited.
class TurntablePrizePanel : public engine::Component {
public:
    // Local position the flying icon moves to, from a marker node when the panel is shown.
    engine::Vec3 flyTarget{};

protected:
    void awake() final;
    void onEnable() final;
    void onDisable() final;
    void start() final;

    // The panel's own controls, found when it is created.
    virtual void FindControls() = 0;
    // The panel's own steps each time it is shown, after the icon and the card are reset.
    virtual void ShowPrize() = 0;
    // Whether the panel shows a prize of the wheel (and not the offerwall's notice).
    virtual bool ShowsWheelPrize() const { return true; }
    // Either button, after its sound.
    virtual void OnButton() { FlyAndGrant(); }
    // Credits the prize TurntableData held when the icon set off: an offerwall notice may take
    // TurntableData over during the flight, and must not be paid a second time.
    virtual void Credit(const std::string& type, float count) = 0;

    void FlyAndGrant();
    // The flying icon's sprite and flyTarget's marker for the prize.
    void AimAt(std::string_view sprite, std::string_view markerPath);

    engine::Node* BG = nullptr;
    engine::Image* ImgDynamic = nullptr;

private:
    void SetButtonsPressable(bool pressable);

    engine::Button* BtnClose = nullptr;
    engine::Button* BtnGet = nullptr;
};
