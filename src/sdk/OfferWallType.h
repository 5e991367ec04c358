#pragma once

namespace VelkraSDK {

// The two offerwalls; sent by number.
enum class OfferWallType { Ironsource = 0, Tapjoy = 1 };

}  // namespace VelkraSDK
