#pragma once
#include <cstdint>

// One card of the deck or the board. ItemCardType: 0 ordinary, 1 coin card, 2 cash card.
struct CardInfo {
    std::int32_t id = 0;
    std::int32_t size = 0;
    std::int32_t rowIndex = 0;
    std::int32_t colIndex = 0;
    std::int32_t ItemCardType = 0;
};
