/*
 * Carries the counts as plain public data: a caller sets them one by one on a default object, or
 * all at once through the constructor, and then asks for the text.
 */
#pragma once
#include <cstdint>
#include <string>

// Eight advertisement view counters and their URL-query text form.
struct NoteData {
    std::int32_t coinCardAdViews = 0;
    std::int32_t paypalCardAdViews = 0;
    std::int32_t spaceShipCoinAdViews = 0;
    std::int32_t spaceShipPaypalAdViews = 0;
    std::int32_t turntableAdViews = 0;
    std::int32_t wildAdViews = 0;
    std::int32_t fiveCardAdViews = 0;
    std::int32_t passCoinDoubleAdViews = 0;

    NoteData() = default;
    // All parameters have the same type, so swapped arguments still compile; their order is that
    // of the fields.
    NoteData(std::int32_t coinCard, std::int32_t paypalCard, std::int32_t spaceShipCoin, std::int32_t spaceShipPaypal,
             std::int32_t turntable, std::int32_t wild, std::int32_t fiveCard, std::int32_t passCoinDouble);

    // "&cad=1&pad=2&scad=3&spad=4&tad=5&wad=6&fad=7&pcdAd=8" for the counters 1 to 8.
    std::string ToString() const;
};
