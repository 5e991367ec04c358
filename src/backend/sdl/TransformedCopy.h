#pragma once
#include <SDL.h>

#include "backend/sdl/Quad.h"
#include "engine/Math.h"

namespace backend {

bool isSoftwareRenderer(SDL_Renderer* renderer);

// A texture for a sprite or text raster: for SDL's software renderer a streaming one, whose
// texels TransformedCopy can read; null with SDL's error set on failure.
SDL_Texture* rasterTexture(SDL_Renderer* renderer, SDL_Surface* argb);

// Turned or skewed textured quads for SDL's software renderer, which otherwise makes a rotated
// copy of the whole texture for every such draw (about 60 ns a texel, with allocation): samples
// the texture straight into a scratch texture the size of the quad's bounds on screen (clipped),
// nearest texel for a texture sampled plainly, bilinear otherwise, and blits that.
class TransformedCopy {
public:
    explicit TransformedCopy(SDL_Renderer* renderer);
    ~TransformedCopy();
    TransformedCopy(const TransformedCopy&) = delete;
    TransformedCopy& operator=(const TransformedCopy&) = delete;

    // False when this renderer or texture cannot be drawn so (the caller then lets SDL do it).
    bool draw(const engine::Affine& toPixel, const LocalRect& rect, SDL_Texture* texture, const UvRect& uv, SDL_Color color);
    // Frees the scratch texture until the next draw.
    void release();

private:
    SDL_Renderer* renderer_;
    bool software_ = false;
    SDL_Texture* scratch_ = nullptr;
    int scratchW_ = 0, scratchH_ = 0;
};

}  // namespace backend
