#pragma once
#include <SDL.h>

#include "backend/render/SpriteTexture.h"

namespace backend {

// What a missing or unreadable sprite is drawn as: nothing the player would take for an alarm (a
// transparent square, made at its first use); the log names the sprite once.
class SpritePlaceholder {
public:
    explicit SpritePlaceholder(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SpritePlaceholder() {
        if (texture_) SDL_DestroyTexture(texture_);
    }
    SpritePlaceholder(const SpritePlaceholder&) = delete;
    SpritePlaceholder& operator=(const SpritePlaceholder&) = delete;

    SpriteTexture texture();

private:
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
};

}  // namespace backend
