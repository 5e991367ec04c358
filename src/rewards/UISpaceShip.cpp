#include "rewards/UISpaceShip.h"

#include "data/DataManager.h"
#include "engine/Graphic.h"
#include "engine/Random.h"
#include "frame/PanelControls.h"
#include "frame/UIManager.h"
#include "frame/UIName.h"

void UISpaceShip::awake() {
    homePosition = node()->position();
    image_ = node()->getComponent<engine::Image>();
    Rest();
}

// Only the flying ship can be tapped: at rest it waits off the canvas, where no tap belongs to it.
void UISpaceShip::SetTappable(bool tappable) {
    if (image_) image_->raycastTarget = tappable;
}

void UISpaceShip::update(float dt) {
    UIManager* manager = UIManager::Instance();
    if (!manager || DataManager::Instance().playerData.isOrganic || manager->isCanSpaceShipMove) return;
    // The flight starts in the frame after the countdown has fallen below zero.
    if (flyCountdown >= 0)
        flyCountdown -= dt;
    else
        Fly();
}

void UISpaceShip::Fly() {
    const engine::Vec3 target{-homePosition.x, node()->position().y, homePosition.z};
    node()->setAsLastSibling();
    SetTappable(true);
    UIManager::Instance()->isCanSpaceShipMove = true;
    flight_ = engine::moveTo(node(), target, kFlightSeconds).ease(engine::Ease::Linear).onComplete([this] {
        Rest();
        if (auto* manager = UIManager::Instance()) manager->isCanSpaceShipMove = false;
    });
}

void UISpaceShip::Rest() {
    SetTappable(false);
    node()->setPosition(homePosition);
    flyCountdown = static_cast<float>(engine::Random::range(kMinWait, kMaxWait + 1));
}

void UISpaceShip::StopSpaceShipMove() {
    PanelControls::PlaySound(AudioSourceType::UniversalButtonSound);
    flight_.kill();
    Rest();
    // The busy flag stays as it is: the cash panel clears it when it closes or pays.
    if (auto* manager = UIManager::Instance()) manager->OpenUI(UIName::UISpaceShipPaypal);
}
