/*
 * Stores eight counts as given and writes them out as one piece of query text.
 */
#include "sdk/NoteData.h"

NoteData::NoteData(std::int32_t coinCard, std::int32_t paypalCard, std::int32_t spaceShipCoin,
                   std::int32_t spaceShipPaypal, std::int32_t turntable, std::int32_t wild, std::int32_t fiveCard,
                   std::int32_t passCoinDouble)
    : coinCardAdViews(coinCard),
      paypalCardAdViews(paypalCard),
      spaceShipCoinAdViews(spaceShipCoin),
      spaceShipPaypalAdViews(spaceShipPaypal),
      turntableAdViews(turntable),
      wildAdViews(wild),
      fiveCardAdViews(fiveCard),
      passCoinDoubleAdViews(passCoinDouble) {}

// The text starts with '&', so it is meant to follow a query that already has a parameter. Zero
// counters are written too: a default object gives "&cad=0&pad=0" and so on. The values are plain
// decimal integers, so nothing needs URL escaping.
std::string NoteData::ToString() const {
    return "&cad=" + std::to_string(coinCardAdViews) + "&pad=" + std::to_string(paypalCardAdViews) +
           "&scad=" + std::to_string(spaceShipCoinAdViews) + "&spad=" + std::to_string(spaceShipPaypalAdViews) +
           "&tad=" + std::to_string(turntableAdViews) + "&wad=" + std::to_string(wildAdViews) +
           "&fad=" + std::to_string(fiveCardAdViews) + "&pcdAd=" + std::to_string(passCoinDoubleAdViews);
}
