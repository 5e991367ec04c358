#pragma once
#include <SDL.h>

#include <memory>

#include "backend/software/PixelBlend.h"
#include "backend/software/PixelLayer.h"
#include "backend/software/QuadGeometry.h"
#include "backend/software/BandPool.h"
#include "backend/software/TransformedCopy.h"
#include "engine/Math.h"

namespace backend {

// Draws straight into the pixels of SDL's software renderer's output (the window's surface, or
// the surface the renderer was made on) with PixelBlend's loops, several pixels at a time, where
// SDL's own blits go one pixel at a time: fills, copies of streaming ARGB8888 textures, turned and
// stretched quads. SDL's queued draws are done first, so both kinds mix in order. Each draw
// answers false when it cannot be done so (another renderer, a texture SDL must read, a render
// target texture set, an output format whose channels lie otherwise); SDL then draws it. Large
// draws share their rows among the bands' threads; the pixels come out as drawn on one.
class SoftwareCanvas {
public:
    // output: the surface a software renderer was made on; null for a window's renderer.
    SoftwareCanvas(SDL_Renderer* renderer, SDL_Surface* output, BandPool& bands = BandPool::shared());
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    // Whether draws can go straight into the output at all.
    bool active() const { return active_; }
    // Stretched copies sampled here too (the window's loop: several times faster than SDL's
    // stretch into a new surface, but not SDL's look, which screenshots and tests keep).
    void sampleStretched(bool on) { sampleStretched_ = on; }
    bool samplesStretched() const { return sampleStretched_; }

    // A rect of one colour, as SDL rounds a float rect (towards zero, at least a pixel); blended
    // unless opaque.
    bool fill(const SDL_FRect& rect, SDL_Color colour);
    // The texels src unscaled at dst (dst's size is src's), flipped as SDL_RendererFlip says,
    // modulated, blended as the texture's blend mode says.
    bool copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst, int flip, Modulation m);
    // rect (local units) through toPixel, a part uv of the texture, modulated and blended.
    bool drawTransformed(const engine::Affine& toPixel, const LocalRect& rect, SDL_Texture* texture, const UvRect& uv,
                         Modulation m);

    // A layer in the output's format and size, for keeping a part of the picture; null when
    // draws cannot go to the output.
    std::unique_ptr<PixelLayer> newLayer();
    // Copies a rect of the output into a layer, or of a layer into the output.
    bool save(const SDL_Rect& rect, PixelLayer& layer);
    bool restore(const SDL_Rect& rect, PixelLayer& layer);

    // Frees the scratch of turned and mirrored draws.
    void release() {
        turned_.release();
        flipped_.release();
    }

private:
    // The output's pixels and the renderer's clip on them, SDL's queued draws done.
    SDL_Surface* begin(PixelRows& out, SDL_Rect& clip);
    SDL_Surface* surface() const;
    bool copyLayer(const SDL_Rect& rect, PixelLayer& layer, bool intoLayer);

    SDL_Renderer* renderer_;
    SDL_Surface* output_;
    bool active_ = false;
    bool sampleStretched_ = false;
    BandPool& bands_;
    TransformedCopy turned_;
    BandScratch flipped_;  // a row of texels in mirrored order for each band
};

}  // namespace backend
