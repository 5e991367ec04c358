#pragma once
#include <string>

// The prize just won on the wheel, read by the prize panels: written by the wheel, and by the panel
// manager when it shows an offerwall reward.
struct TurntableData {
    static inline std::string GetPropType;  // "Coin", "PayPal", "Reset" or "Cut"
    static inline float GetPropCount = 0;
};
