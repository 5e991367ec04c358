/*
 * Turns an ARGB bitmap into a texture: a streaming one for SDL's software renderer, so its texels
 * can later be locked and read, and SDL's own conversion for other renderers or pixel formats.
 */
#include "backend/software/BitmapTexture.h"

#include <string>

namespace backend {

bool isSoftwareRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && std::string(info.name) == "software";
}

SDL_Texture* bitmapTexture(SDL_Renderer* renderer, SDL_Surface* argb) {
    if (!isSoftwareRenderer(renderer) || argb->format->format != SDL_PIXELFORMAT_ARGB8888) return SDL_CreateTextureFromSurface(renderer, argb);
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, argb->w, argb->h);
    // A texture whose upload failed is destroyed here, so the caller gets a filled texture or
    // null.
    if (t && SDL_UpdateTexture(t, nullptr, argb->pixels, argb->pitch) != 0) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    return t;
}

}  // namespace backend
