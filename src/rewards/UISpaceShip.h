#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Tween.h"
#include "game/BoardContracts.h"

namespace engine {
class Image;
}

// The bonus spaceship on the board's "BtnSpaceShip": for a player who is not organic it crosses
// from its rest position to the mirror image of it every 20 to 30 seconds, and a tap opens the
// spaceship's cash panel. The panel manager's isCanSpaceShipMove is its busy flag: set while it
// flies, cleared when a flight ends on its own or when the cash panel closes or pays.
class UISpaceShip : public engine::Component, public SpaceShipFlight {
public:
    static constexpr float kFlightSeconds = 25;
    static constexpr int kMinWait = 20, kMaxWait = 30;

    engine::Vec3 homePosition;
    float flyCountdown = 0;

    void StopSpaceShipMove() override;
    bool IsFlying() const { return flight_.isActive(); }

protected:
    void awake() override;
    void update(float dt) override;

private:
    void Fly();
    // Back at home with a fresh countdown.
    void Rest();
    void SetTappable(bool tappable);

    engine::Tween flight_;
    engine::Image* image_ = nullptr;
};
