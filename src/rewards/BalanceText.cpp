/*
 * Drives a coin text with a tween that starts from the number parsed out of the text itself.
 */
#include "rewards/BalanceText.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/Graphic.h"
#include "engine/Node.h"

namespace BalanceText {

void CountCoins(engine::Tween& running, engine::Text* text, float coins) {
    if (!text) return;
    // Stays 0 if the text does not begin with a number, and the count then starts there.
    long long shown = 0;
    std::from_chars(text->text.data(), text->text.data() + text->text.size(), shown);
    running.kill();
    running = engine::tweenNumber(text->node(), static_cast<float>(shown), coins, kSeconds,
                                  [text](float v) { text->text = std::to_string(std::llround(std::floor(v))); });
}

}  // namespace BalanceText
