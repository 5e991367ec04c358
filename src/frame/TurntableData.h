#pragma once
#include <string>

// The prize just won on the wheel, read by the prize panels: written by the wheel, and by the panel
// manager when it shows an offerwall reward.
struct TurntableData {
    static inline std::string GetPropType;  // "Coin", "PayPal", "Reset" or "Cut"
    static inline float GetPropCount = 0;
    // A wheel prize is on its way or on show and not yet credited, from the start of a spin until a
    // prize panel has credited it. The holder is the wheel's meanwhile: the panel manager's
    // offerwall notice waits for it.
    static inline bool prizePending = false;
};
