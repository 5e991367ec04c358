/*
 * Builds a transparent 8 x 8 texture on the first call and returns that same one afterwards, with
 * a byte size of 0.
 */
#include "backend/render/SpritePlaceholder.h"

namespace backend {

SpriteTexture SpritePlaceholder::texture() {
    if (!texture_) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, 0x00000000u);
        texture_ = SDL_CreateTextureFromSurface(renderer_, s);
        SDL_FreeSurface(s);
        if (texture_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    }
    return {texture_, 8, 8, 0};
}

}  // namespace backend
