#pragma once
#include "data/PlayerData.h"

// Numbers from a player file that the game's arithmetic cannot take: a count or a balance past
// a billion saturates there (ints and floats alike, so later additions and conversions to int
// stay in range), and a float that is not finite reads as 0. Each change is logged.
void SaturateLoadedValues(PlayerData& player);
