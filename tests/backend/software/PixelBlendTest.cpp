// Our blend loops against SDL's own blits and fills of the same pixels: every rounding must agree,
// or frames drawn through them would differ from frames SDL draws.
#include <SDL.h>

#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "backend/software/PixelBlend.h"

namespace {

using backend::Modulation;

// Source pixels covering what matters: clear, solid, and every alpha between, with random colours.
std::vector<Uint32> sources(int n, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<Uint32> v(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const Uint32 alpha = i % 5 == 0 ? 0u : i % 5 == 1 ? 255u : rng() % 256;
        v[std::size_t(i)] = alpha << 24 | (rng() & 0xFFFFFF);
    }
    return v;
}

SDL_Surface* surfaceOf(std::vector<Uint32>& pixels, Uint32 format) {
    return SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), int(pixels.size()), 1, 32, int(pixels.size() * 4), format);
}

// What SDL makes of src blitted over dst (one row) with a blend mode and a modulation.
std::vector<Uint32> sdlBlit(std::vector<Uint32> src, std::vector<Uint32> dst, Uint32 dstFormat, SDL_BlendMode mode, Modulation m) {
    SDL_Surface* s = surfaceOf(src, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* d = surfaceOf(dst, dstFormat);
    SDL_SetSurfaceBlendMode(s, mode);
    SDL_SetSurfaceColorMod(s, m.r, m.g, m.b);
    SDL_SetSurfaceAlphaMod(s, m.a);
    SDL_BlitSurface(s, nullptr, d, nullptr);
    SDL_FreeSurface(s);
    SDL_FreeSurface(d);
    return dst;
}

// Channels to compare: all four where the destination keeps alpha, else colour only.
Uint32 maskOf(Uint32 format) { return format == SDL_PIXELFORMAT_ARGB8888 ? 0xFFFFFFFFu : 0x00FFFFFFu; }

void expectRows(const std::vector<Uint32>& ours, const std::vector<Uint32>& sdl, Uint32 mask, const std::string& what) {
    for (std::size_t i = 0; i < ours.size(); ++i)
        if ((ours[i] & mask) != (sdl[i] & mask)) {
            ADD_FAILURE() << what << ": pixel " << i << " ours " << std::hex << ours[i] << " SDL's " << sdl[i];
            return;
        }
}

const Modulation kModulations[] = {{255, 255, 255, 255}, {200, 100, 30, 255}, {255, 255, 255, 128}, {209, 209, 209, 77}, {0, 255, 1, 0}};
const Uint32 kOutputs[] = {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888};

TEST(PixelBlendTest, BlendsAndCopiesRoundAsSdlsBlits) {
    // Lengths past a group of four and short of one, so the tail's pixels are checked too.
    for (int n : {1, 3, 4, 7, 257})
        for (Uint32 format : kOutputs)
            for (const Modulation& m : kModulations) {
                const auto src = sources(n, unsigned(n)), under = sources(n, unsigned(n) + 99);
                const std::string what = std::to_string(n) + " pixels into " + SDL_GetPixelFormatName(format) + ", modulation " +
                                         std::to_string(m.r) + "," + std::to_string(m.g) + "," + std::to_string(m.b) + "," +
                                         std::to_string(m.a);
                auto blended = under;
                backend::blendRow(blended.data(), src.data(), n, m);
                expectRows(blended, sdlBlit(src, under, format, SDL_BLENDMODE_BLEND, m), maskOf(format), "blend of " + what);
                auto copied = under;
                backend::copyRow(copied.data(), src.data(), n, m);
                expectRows(copied, sdlBlit(src, under, format, SDL_BLENDMODE_NONE, m), 0x00FFFFFFu, "copy of " + what);
            }
}

TEST(PixelBlendTest, FillsRoundAsSdlsRendererFills) {
    const int n = 37;
    for (Uint32 format : kOutputs)
        for (SDL_Color c : {SDL_Color{255, 255, 255, 255}, SDL_Color{0, 0, 0, 153}, SDL_Color{250, 120, 3, 1}, SDL_Color{17, 200, 90, 254}}) {
            const auto under = sources(n, 5);
            auto theirs = under;
            SDL_Surface* s = surfaceOf(theirs, format);
            SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
            SDL_SetRenderDrawBlendMode(r, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
            SDL_RenderFillRect(r, nullptr);
            SDL_RenderFlush(r);
            auto ours = under;
            if (c.a == 255) backend::fillRow(ours.data(), n, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
            else backend::blendFillRow(ours.data(), n, c.r, c.g, c.b, c.a);
            SDL_DestroyRenderer(r);
            SDL_FreeSurface(s);
            expectRows(ours, theirs, maskOf(format), std::string("fill of alpha ") + std::to_string(c.a) + " into " + SDL_GetPixelFormatName(format));
        }
}

}  // namespace
