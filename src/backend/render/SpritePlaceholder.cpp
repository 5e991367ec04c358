#include "backend/render/SpritePlaceholder.h"

namespace backend {

SpriteTexture SpritePlaceholder::texture() {
    if (!texture_) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = ((x / 4 + y / 4) % 2) ? 0xFF300030u : 0xFFFF00FFu;
        texture_ = SDL_CreateTextureFromSurface(renderer_, s);
        SDL_FreeSurface(s);
        if (texture_) SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    }
    return {texture_, 8, 8, 0};
}

}  // namespace backend
