#pragma once
#include "engine/Tween.h"

namespace engine {
class Text;
}

// The balance texts of the bar and the panels count to a new balance instead of jumping.
namespace BalanceText {

constexpr float kSeconds = 0.4f;

// Counts a coin text from the whole number it shows to `coins` over kSeconds, in whole coins,
// replacing the count `running` if one is under way.
void CountCoins(engine::Tween& running, engine::Text* text, float coins);

}  // namespace BalanceText
