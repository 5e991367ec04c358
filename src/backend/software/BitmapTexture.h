#pragma once
#include <SDL.h>

namespace backend {

// Whether the renderer is SDL's software renderer (its textures are plain surfaces).
bool isSoftwareRenderer(SDL_Renderer* renderer);

// A texture for a sprite or text bitmap: for SDL's software renderer a streaming one, whose
// texels can be read in place; null with SDL's error set on failure.
SDL_Texture* bitmapTexture(SDL_Renderer* renderer, SDL_Surface* argb);

}  // namespace backend
