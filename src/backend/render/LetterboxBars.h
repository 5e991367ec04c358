#pragma once
#include <SDL.h>

namespace backend {

// The bars around a canvas that does not fill the window, filled with the backdrop's vertical
// gradient: `top` at the canvas's top edge, `bottom` at its bottom edge, each held beyond it. So
// the game's background seems to reach the window's edges instead of stopping at black.
void fillLetterboxBars(SDL_Renderer* renderer, const SDL_Rect& canvas, SDL_Color top, SDL_Color bottom);

}  // namespace backend
