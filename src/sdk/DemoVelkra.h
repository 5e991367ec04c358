#pragma once
#include "engine/Component.h"

namespace VelkraSDK {

// Exercises the bridge on its own, as a smoke test of an SDK build: initialises the SDK with the
// build's keys, sends level and custom events, then on the answers asks for the gear list and the
// IronSource credits, requests a cash-out for the first gear, opens the IronSource offerwall
// (asking for credits again when it closes) and the mediation debugger. No flow of the game uses it.
class DemoVelkra : public engine::Component {
protected:
    void awake() override;
};

}  // namespace VelkraSDK
