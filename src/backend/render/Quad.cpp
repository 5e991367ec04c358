/*
 * Draws rects and triangle lists through an affine map, choosing the simplest drawing call that
 * can show the result. drawQuad tries an axis-aligned fill or copy first, then the canvas's
 * transformed drawing, then a rotated SDL copy, and last two triangles through drawTriangles.
 * Where a step asks the canvas, SDL draws only if the canvas declines. SDL copies take their
 * colour from the texture's modulation, triangles from their vertices.
 */
#include "backend/render/Quad.h"

#include <algorithm>
#include <cmath>

#include "backend/software/SoftwareCanvas.h"

namespace backend {
namespace {

constexpr float kEpsilon = 1e-4f;

// Clamped first, so an overbright 1.2 becomes 255 instead of wrapping round; 0.5 gives 128.
Uint8 channel(float v) { return Uint8(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }

SDL_Rect texels(SDL_Texture* texture, const UvRect& uv) {
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    const int x0 = int(std::lround(uv.u0 * float(w))), x1 = int(std::lround(uv.u1 * float(w)));
    const int y0 = int(std::lround(uv.v0 * float(h))), y1 = int(std::lround(uv.v1 * float(h)));
    // At least one texel each way, so a very thin part still has a source to copy from.
    return {x0, y0, std::max(x1 - x0, 1), std::max(y1 - y0, 1)};
}

// The modulation stays on the texture after the draw, so each SDL draw here sets its own first.
void tint(SDL_Texture* texture, SDL_Color c) {
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
}

}  // namespace

Modulation modulation(SDL_Color c) { return {c.r, c.g, c.b, c.a}; }

// A little over half a texel, to leave room for float error: 99.5 pixels match 100 texels, 99 do
// not.
bool texelForPixel(float pixels, int texels) { return std::fabs(pixels - float(texels)) <= 0.501f; }

SDL_Color toSdl(engine::Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

void drawQuad(SDL_Renderer* renderer, const engine::Affine& p, const LocalRect& rect, SDL_Texture* texture,
              const UvRect& uv, SDL_Color color, SoftwareCanvas* canvas) {
    if (color.a == 0 || rect.width <= 0 || rect.height <= 0) return;
    // Where the local x and y axes point on screen, per local unit.
    const float ux = p.a, uy = p.b, vx = p.c, vy = p.d;
    const float lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
    // Collapsed to nothing on screen.
    if (lu * rect.width < kEpsilon || lv * rect.height < kEpsilon) return;
    const engine::Vec2 centre = p.apply({rect.left + rect.width / 2, rect.bottom + rect.height / 2});

    // Relative to each axis's length, so the test does not depend on scale. A quarter turn fails
    // it and is drawn as a rotation below.
    if (std::fabs(uy) < kEpsilon * lu && std::fabs(vx) < kEpsilon * lv) {
        // Built from the centre and the axis lengths, so width and height stay positive for a
        // mirrored node too; the flip flags carry the mirroring.
        const SDL_FRect dst{centre.x - lu * rect.width / 2, centre.y - lv * rect.height / 2, lu * rect.width,
                            lv * rect.height};
        if (!texture) {
            if (canvas && canvas->fill(dst, color)) return;
            // Blending an opaque fill costs the software renderer ten times a plain one.
            SDL_SetRenderDrawBlendMode(renderer, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
            SDL_RenderFillRectF(renderer, &dst);
            return;
        }
        // Local y is up and screen y down, so an unmirrored node has vy < 0.
        const int flip = (ux < 0 ? SDL_FLIP_HORIZONTAL : 0) | (vy > 0 ? SDL_FLIP_VERTICAL : 0);
        const SDL_Rect src = texels(texture, uv);
        tint(texture, color);
        if (texelForPixel(dst.w, src.w) && texelForPixel(dst.h, src.h)) {
            // Texel for pixel: snapped, so the renderer copies instead of stretching.
            const SDL_Rect whole{int(std::lround(dst.x)), int(std::lround(dst.y)), src.w, src.h};
            if (canvas && canvas->copy(texture, src, whole, flip, modulation(color))) return;
            SDL_RenderCopyEx(renderer, texture, &src, &whole, 0, nullptr, SDL_RendererFlip(flip));
            return;
        }
        if (canvas && canvas->samplesStretched() && canvas->drawTransformed(p, rect, texture, uv, modulation(color))) return;
        SDL_RenderCopyExF(renderer, texture, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
        return;
    }

    if (canvas && texture && canvas->drawTransformed(p, rect, texture, uv, modulation(color))) return;
    // With screen y down an unmirrored map has a negative cross product: ux = 2, vy = -2 gives -4.
    const float cross = ux * vy - uy * vx;
    // SDL's copy can turn and flip but not skew, so the axes must be at right angles.
    const bool orthogonal = std::fabs(ux * vx + uy * vy) < kEpsilon * lu * lv;
    if (texture && orthogonal) {
        const SDL_FRect dst{centre.x - lu * rect.width / 2, centre.y - lv * rect.height / 2, lu * rect.width,
                            lv * rect.height};
        // Screen y runs down, so this angle is clockwise, as SDL expects: an x axis pointing
        // straight down gives 90.
        const double angle = std::atan2(double(uy), double(ux)) * 180.0 / 3.14159265358979;
        const SDL_Rect src = texels(texture, uv);
        tint(texture, color);
        // The angle follows the x axis alone, so a mirrored map needs only the vertical flip
        // besides.
        SDL_RenderCopyExF(renderer, texture, &src, &dst, angle, nullptr, cross > 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
        return;
    }

    const float l = rect.left, b = rect.bottom, r = rect.left + rect.width, t = rect.bottom + rect.height;
    // Local y runs up and v down, so the bottom corners take v1.
    const std::vector<LocalVertex> v{{{l, b}, {uv.u0, uv.v1}, color},
                                     {{r, b}, {uv.u1, uv.v1}, color},
                                     {{r, t}, {uv.u1, uv.v0}, color},
                                     {{l, t}, {uv.u0, uv.v0}, color}};
    drawTriangles(renderer, p, texture, v, {0, 1, 2, 2, 3, 0});
}

void drawTriangles(SDL_Renderer* renderer, const engine::Affine& toPixel, SDL_Texture* texture,
                   const std::vector<LocalVertex>& vertices, const std::vector<int>& indices) {
    if (vertices.empty() || indices.size() < 3) return;
    std::vector<SDL_Vertex> out(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const engine::Vec2 at = toPixel.apply(vertices[i].position);
        out[i] = SDL_Vertex{{at.x, at.y}, vertices[i].color, {vertices[i].uv.x, vertices[i].uv.y}};
    }
    // The vertices carry the colour; this clears what an earlier copy left on the texture.
    if (texture) tint(texture, {255, 255, 255, 255});
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    // Rounded down to whole triangles: 8 indices draw 6.
    SDL_RenderGeometry(renderer, texture, out.data(), int(out.size()), indices.data(), int(indices.size() / 3 * 3));
}

}  // namespace backend
