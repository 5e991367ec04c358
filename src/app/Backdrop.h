#pragma once
#include <SDL.h>

namespace app {

// The backdrops' vertical gradient (Image/Board/bg, Image/Start/bg), carried on into the letterbox
// bars of a window or page that is not 9:16.
constexpr SDL_Color kBackdropTop{0x2a, 0x3f, 0x7a, 255}, kBackdropBottom{0x14, 0x1f, 0x40, 255};

}  // namespace app
