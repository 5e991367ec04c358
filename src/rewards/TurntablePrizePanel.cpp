/*
 * Shows a wheel prize and settles it. A button sends the icon flying to flyTarget, and only at the
 * end of the flight is the prize credited and the panel hidden. Hiding runs onDisable, which
 * clears prizePending and lets the wheel start a spin it owes. Subclasses choose the sprite and
 * target and do the crediting.
 */
#include "rewards/TurntablePrizePanel.h"

#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "frame/EventManager.h"
#include "frame/EventName.h"
#include "frame/PanelControls.h"
#include "frame/TurntableData.h"
#include "frame/UIManager.h"
#include "rewards/UITurntable.h"

void TurntablePrizePanel::awake() {
    BG = PanelControls::Node(*this, "BG");
    BtnClose = PanelControls::Control<engine::Button>(*this, "BG/BtnClose");
    BtnGet = PanelControls::Control<engine::Button>(*this, "BG/BtnGet");
    ImgDynamic = PanelControls::Control<engine::Image>(*this, "ImgDynamic");
    FindControls();
}

void TurntablePrizePanel::onEnable() {
    if (ImgDynamic) {
        engine::Node* icon = ImgDynamic->node();
        // A finished flight leaves the icon at flyTarget with scale 0. Old tweens are stopped
        // first, or they would go on moving it after the reset.
        engine::killTweens(icon);
        icon->setPosition({0, 0, icon->position().z});
        icon->setScale(1.f);
    }
    PanelControls::OpenBox(BG);
    ShowPrize();
}

// A prize panel hidden other than by its buttons frees the wheel rather than lock it. Either way the
// prize is settled, and a paid spin that waited for it turns now.
void TurntablePrizePanel::onDisable() {
    // A notice that is not a wheel prize must leave prizePending and the owed spin alone.
    if (!ShowsWheelPrize()) return;
    TurntableData::prizePending = false;
    if (UIManager* manager = UIManager::Instance(); manager && manager->uiTurntable) manager->uiTurntable->StartOwedSpin();
}

void TurntablePrizePanel::start() {
    for (const char* path : {"BG/BtnClose", "BG/BtnGet"}) {
        PanelControls::OnClick(*this, path, [this] {
            PanelControls::PlaySound(AudioSourceType::UniversalButtonSound);
            OnButton();
        });
    }
}

void TurntablePrizePanel::AimAt(std::string_view sprite, std::string_view markerPath) {
    if (ImgDynamic) ImgDynamic->sprite = std::string(sprite);
    // If the marker is not found, flyTarget keeps its last value.
    if (engine::Node* marker = PanelControls::Node(*this, markerPath)) flyTarget = marker->position();
}

void TurntablePrizePanel::SetButtonsPressable(bool pressable) {
    if (BtnClose) BtnClose->interactable = pressable;
    if (BtnGet) BtnGet->interactable = pressable;
}

void TurntablePrizePanel::FlyAndGrant() {
    // The buttons stay off until the flight ends, since a second press would start another flight
    // and credit the prize twice.
    SetButtonsPressable(false);
    const float seconds = PanelControls::OpenCloseSeconds();
    if (BG) {
        engine::killTweens(BG);
        engine::scaleTo(BG, 0.f, seconds);
    }
    auto done = [this, type = TurntableData::GetPropType, count = TurntableData::GetPropCount] {
        // Crediting comes before the panel is hidden, because hiding it may start the owed spin
        // through onDisable.
        Credit(type, count);
        TurntableData::prizePending = false;
        EventManager::DispatchEvent(EventName::OnPlayerDataChange);
        SetButtonsPressable(true);
        if (ImgDynamic) ImgDynamic->node()->setActive(false);
        node()->setActive(false);
    };
    // Without an icon there is no flight to wait for, so the prize is credited at once.
    if (!ImgDynamic) {
        done();
        return;
    }
    engine::Node* icon = ImgDynamic->node();
    icon->setActive(true);
    engine::scaleTo(icon, 0.f, seconds);
    // Completion hangs on the move alone; the shrinking takes the same number of seconds.
    engine::moveTo(icon, flyTarget, seconds).onComplete(done);
}
