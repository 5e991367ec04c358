// libFuzzer target for SVG sprites: the input is a sprite file, read and parsed as the sprite cache
// reads it (bounded regular file, the root's size and viewBox, its content), then placed stretched
// and turned into a new root and rasterised by SDL_image at a small size, as a frame would draw it.
// A sprite that loads has a finite, positive size.
#include <SDL_image.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzScratch.h"
#include "backend/render/SvgDocument.h"

namespace {

void rasterise(const backend::SvgDocument& svg, float width, float height, float degrees, int outWidth, int outHeight) {
    const std::string doc = svg.placed(width, height, degrees, outWidth, outHeight);
    SDL_RWops* source = SDL_RWFromConstMem(doc.data(), int(doc.size()));
    if (SDL_Surface* surface = IMG_LoadSizedSVG_RW(source, outWidth, outHeight)) SDL_FreeSurface(surface);
    if (source) SDL_RWclose(source);
}

}  // namespace

// SDL keeps its error text in a buffer of each thread's, made at the first error and grown as
// longer ones come; made large here once, so that it does not count as an input's leak.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SDL_SetError("%s", std::string(4096, ' ').c_str());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = fuzz::writeInput("Image/Fuzz.svg", data, size);
    std::string why;
    const auto svg = backend::SvgDocument::load(file, why);
    if (!svg) {
        if (why.empty()) std::abort();
        return 0;
    }
    for (const float v : {svg->width, svg->height, svg->viewWidth, svg->viewHeight})
        if (!std::isfinite(v) || v <= 0) std::abort();
    if (!std::isfinite(svg->viewX) || !std::isfinite(svg->viewY)) std::abort();
    rasterise(*svg, 48, 32, 0, 48, 32);
    rasterise(*svg, 32, 32, 30, 46, 46);
    return 0;
}
