#include "backend/render/ScenePainter.h"

#include <algorithm>
#include <cmath>

#include "backend/render/FrameList.h"
#include "backend/render/PixelBoxes.h"
#include "backend/render/SpriteCache.h"
#include "backend/render/TextCache.h"
#include "backend/render/TextScheduler.h"
#include "backend/software/SoftwareCanvas.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ParticleEffect.h"

namespace backend {
namespace {

using engine::Affine;
using engine::Vec2;

float axisLength(float x, float y) { return std::hypot(x, y); }

// The clockwise turn on screen of a node drawn through toPixel, in degrees in [0, 360); 0 when the
// draw is unturned, mirrored or skewed (those are drawn from an unturned bitmap).
float screenTurn(const Affine& p) {
    const float lu = axisLength(p.a, p.b), lv = axisLength(p.c, p.d);
    if (lu <= 0 || lv <= 0) return 0;
    const bool orthogonal = std::fabs(p.a * p.c + p.b * p.d) < 1e-4f * lu * lv;
    const bool mirrored = p.a * p.d - p.b * p.c > 0;  // screen y is down: unmirrored maps have a negative determinant
    if (!orthogonal || mirrored || std::fabs(p.b) < 1e-4f * lu) return 0;
    float d = std::atan2(p.b, p.a) * 180 / 3.14159265f;
    return d < 0 ? d + 360 : d;
}

// The output pixels a sprite opaque inside drawn through toPixel fills wholly, so it occludes what
// lies under it there: where it is copied texel for pixel, unturned, short of a pixel at each edge
// (its outermost texels, and rounding); else none.
SDL_Rect occluderOf(const Affine& p, const LocalRect& rect, const SpriteTexture& sprite) {
    if (std::fabs(p.b) > 1e-4f || std::fabs(p.c) > 1e-4f) return {};
    const Vec2 a = p.apply({rect.left, rect.bottom}), b = p.apply({rect.left + rect.width, rect.bottom + rect.height});
    const float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x), y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    if (!texelForPixel(x1 - x0, sprite.width) || !texelForPixel(y1 - y0, sprite.height)) return {};
    const int left = int(std::ceil(x0)) + 1, top = int(std::ceil(y0)) + 1;
    return {left, top, std::max(0, int(std::floor(x1)) - 1 - left), std::max(0, int(std::floor(y1)) - 1 - top)};
}

struct Span {
    std::size_t begin, end;
    SDL_Rect rect;
};

}  // namespace

bool ScenePainter::paint(FrameList& frame, const engine::DrawList& list, std::size_t begin, std::size_t end, const SDL_Rect& rect,
                         bool part, const SDL_Rect& damage) {
    // Spans still to paint, the next on top: an occluded span's strips come before what lies from
    // the occluder up, each strip in turn looked at for an occluder of its own.
    std::vector<Span> spans{{begin, end, rect}};
    bool spilled = false;
    while (!spans.empty()) {
        const Span s = spans.back();
        spans.pop_back();
        std::size_t occluder = s.begin;
        SDL_Rect in{};
        for (std::size_t i = s.end; part && i-- > s.begin + 1;) {
            if (frame.entries[i].depth != 0 || !intersect(frame.states[i].occluder, s.rect, in) || area(in) * 2 < area(s.rect))
                continue;
            occluder = i;
            break;
        }
        if (occluder == s.begin) {
            spilled = paintRange(frame, list, s.begin, s.end, s.rect, part, damage) || spilled;
            continue;
        }
        SDL_Rect strips[4];
        const int n = outside(s.rect, in, strips);
        spans.push_back({occluder, s.end, s.rect});
        for (int k = n; k-- > 0;) spans.push_back({s.begin, occluder, strips[k]});
    }
    return spilled;
}

bool ScenePainter::paintRange(FrameList& frame, const engine::DrawList& list, std::size_t begin, std::size_t end,
                              const SDL_Rect& rect, bool part, const SDL_Rect& damage) {
    clips_.assign(1, rect);
    SDL_RenderSetClipRect(renderer_, &rect);
    bool spilled = false;  // a changed text drew outside the damage
    for (std::size_t i = begin; i < end; ++i) {
        const FrameEntry& d = frame.entries[i];
        EntryState& state = frame.states[i];
        const engine::DrawEntry& entry = list.entries()[i];
        SDL_Rect overlap;
        switch (d.kind) {
            case FrameEntry::Kind::Image:
                if (!part || intersect(state.bounds, rect, overlap)) drawImage(entry, d.toPixel, state);
                break;
            case FrameEntry::Kind::Particles:
                if (!part || intersect(state.bounds, rect, overlap)) drawParticles(entry, d.toPixel);
                break;
            case FrameEntry::Kind::Text:
                if (part && !intersect(state.bounds, rect, overlap)) break;
                drawText(entry, d.toPixel, state);
                // (What lies off the canvas never shows.)
                if (SDL_Rect shows; part && state.changed && SDL_IntersectRect(&state.bounds, &canvas_, &shows) &&
                                    SDL_IntersectRect(&shows, &damage, &overlap))
                    spilled = spilled || !SDL_RectEquals(&overlap, &shows);
                break;
            case FrameEntry::Kind::Clip:
                if (!pushClip(*d.node, d.toPixel)) i = d.unclip;  // nothing of the subtree shows
                break;
            case FrameEntry::Kind::Unclip: popClip(); break;
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    clips_.clear();
    return spilled;
}

void ScenePainter::drawImage(const engine::DrawEntry& entry, const Affine& toPixel, EntryState& state) {
    const engine::Image& image = *entry.image;
    if (image.color.a <= 0) return;
    LocalRect rect = rectOf(*entry.node);
    const bool mesh = !image.meshVertices.empty();
    SDL_Color color = toSdl(entry.color);
    SpriteTexture sprite;
    if (!image.sprite.empty()) {
        if (image.preserveAspect && !sprites_.isMissing(image.sprite)) {
            const float aspect = sprites_.aspect(image.sprite);
            const float w = std::min(rect.width, rect.height * aspect), h = std::min(rect.height, rect.width / aspect);
            rect = {rect.left + (rect.width - w) / 2, rect.bottom + (rect.height - h) / 2, w, h};
        }
        SpriteRequest request;
        request.width = rect.width * axisLength(toPixel.a, toPixel.b);
        request.height = rect.height * axisLength(toPixel.c, toPixel.d);
        request.unscaledWidth = rect.width * viewScale_;
        request.unscaledHeight = rect.height * viewScale_;
        request.degrees = mesh || image.filled ? 0 : screenTurn(toPixel);
        request.tint = mesh ? SDL_Color{255, 255, 255, 255} : color;
        request.grey = entry.look.grey;
        sprite = sprites_.get(image.sprite, request);
        state.fallback = state.fallback || sprite.fallback, state.spriteShown = sprite.texture;
        state.fallbackMoves = state.fallbackMoves || (sprite.fallback && !sprite.waiting);
        if (!sprite.texture) return;  // a fallback bitmap not made yet: nothing until its bitmap is
        if (sprite.tinted) color = {255, 255, 255, color.a};
        // A fallback bitmap is on screen only while its sprite moves: sampled plainly, it is stretched and
        // turned several times faster.
        SDL_SetTextureScaleMode(sprite.texture, sprite.fallback ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        // Blending an opaque picture is the software renderer's largest cost (full-screen backgrounds).
        SDL_SetTextureBlendMode(sprite.texture,
                                sprite.opaque && color.a == 255 && !mesh ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    }
    if (mesh) {
        drawMesh(image, toPixel, sprite, entry.look);
    } else if (sprite.degrees != 0) {
        blitCentred(sprite, toPixel.apply({rect.left + rect.width / 2, rect.bottom + rect.height / 2}), color.a);
    } else if (image.filled) {
        drawFilled(image, toPixel, rect, sprite, color);
    } else {
        drawQuad(renderer_, toPixel, rect, sprite.texture, {}, color, &pixels_);
        state.occluder = sprite.opaqueInside && !sprite.fallback && color.a == 255 ? occluderOf(toPixel, rect, sprite)
                                                                                   : SDL_Rect{};
    }
}

void ScenePainter::blitCentred(const SpriteTexture& sprite, Vec2 centre, Uint8 alpha) {
    const SDL_Rect dst{int(std::lround(centre.x - float(sprite.width) / 2)),
                       int(std::lround(centre.y - float(sprite.height) / 2)), sprite.width, sprite.height};
    if (pixels_.copy(sprite.texture, {0, 0, sprite.width, sprite.height}, dst, SDL_FLIP_NONE, {255, 255, 255, alpha})) return;
    SDL_SetTextureColorMod(sprite.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(sprite.texture, alpha);
    SDL_RenderCopy(renderer_, sprite.texture, nullptr, &dst);
}

void ScenePainter::drawFilled(const engine::Image& image, const Affine& toPixel, const LocalRect& rect,
                              const SpriteTexture& sprite, SDL_Color color) {
    const float f = std::clamp(image.fillAmount, 0.f, 1.f);
    if (f <= 0) return;
    switch (image.fillMethod) {
        case engine::FillMethod::Horizontal:  // from the left edge
            drawQuad(renderer_, toPixel, {rect.left, rect.bottom, rect.width * f, rect.height}, sprite.texture, {0, 0, f, 1},
                     color, &pixels_);
            return;
        case engine::FillMethod::Vertical:  // from the bottom edge
            drawQuad(renderer_, toPixel, {rect.left, rect.bottom, rect.width, rect.height * f}, sprite.texture, {0, 1 - f, 1, 1},
                     color, &pixels_);
            return;
        case engine::FillMethod::Radial360: {
            // A fan from the centre, clockwise from twelve o'clock, its rim on the rect's edges.
            const Vec2 c{rect.left + rect.width / 2, rect.bottom + rect.height / 2};
            const float hw = rect.width / 2, hh = rect.height / 2;
            const auto rim = [&](float turn) {
                const float a = turn * 6.2831853f, dx = std::sin(a), dy = std::cos(a);
                const float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f,
                                         std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f);
                return Vec2{c.x + dx * t, c.y + dy * t};
            };
            const float cornerTurn = std::atan2(hw, hh) / 6.2831853f;
            std::vector<float> turns;
            for (int i = 0; i <= 36; ++i) turns.push_back(std::min(f, i / 36.f));
            for (float corner : {cornerTurn, 0.5f - cornerTurn, 0.5f + cornerTurn, 1 - cornerTurn})
                if (corner < f) turns.push_back(corner);
            std::sort(turns.begin(), turns.end());
            turns.erase(std::unique(turns.begin(), turns.end()), turns.end());
            std::vector<LocalVertex> v;
            const auto vertex = [&](Vec2 p) {
                v.push_back({p, {(p.x - rect.left) / rect.width, 1 - (p.y - rect.bottom) / rect.height}, color});
            };
            vertex(c);
            for (float t : turns) vertex(rim(t));
            std::vector<int> idx;
            for (int i = 1; i + 1 < int(v.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
            drawTriangles(renderer_, toPixel, sprite.texture, v, idx);
            return;
        }
    }
}

void ScenePainter::drawMesh(const engine::Image& image, const Affine& toPixel, const SpriteTexture& sprite,
                            engine::DrawLook look) {
    const int n = int(image.meshVertices.size());
    for (int i : image.meshIndices)
        if (i < 0 || i >= n) {
            if (warnedMeshes_.insert(image.node()->path()).second)
                engine::Log::warning("mesh of " + image.node()->path() + " has an index out of range; not drawn");
            return;
        }
    // The vertices carry their final colours, as the graphic that built them chose.
    std::vector<LocalVertex>& v = meshVertices_;
    v.clear();
    for (const auto& m : image.meshVertices) v.push_back({m.position, {m.uv.x, 1 - m.uv.y}, toSdl(look.apply(m.color))});
    drawTriangles(renderer_, toPixel, sprite.texture, v, image.meshIndices);
}

void ScenePainter::drawText(const engine::DrawEntry& entry, const Affine& toPixel, EntryState& state) {
    const engine::Node& node = *entry.node;
    const engine::Text& text = *entry.text;
    const bool caret = entry.caret;
    if (text.color.a <= 0 || (text.text.empty() && !caret)) return;
    // In the window, a text whose rect lies outside the clips (a list item scrolled out of view) is
    // neither fitted nor rendered. (Screenshots keep it: the layout review looks at every text.)
    if (SDL_Rect shows; scheduler_.deferring() && !intersect(state.bounds, clips_.back(), shows)) return;
    const LocalRect rect = rectOf(node);
    const float drawn = std::max(axisLength(toPixel.a, toPixel.b), axisLength(toPixel.c, toPixel.d));
    if (drawn <= 0) return;
    const TextScheduler::Bitmap bitmap = scheduler_.bitmapFor(node, drawn);
    if (bitmap.fallback) markTextFallback(state);
    const float rs = bitmap.rs;  // texels per local unit
    const int column = int(text.align) % 3, row = int(text.align) / 3;
    const SDL_Color colour = toSdl(text.color);
    TextJob job = TextScheduler::job(text, rect, rs);
    const bool scrolls = job.scrolls;
    if (scheduler_.deferring() && !scheduler_.made(job)) {
        if (bitmap.scaling) {
            // Made on the worker, not waited for: it shows from a frame or two later, still small.
            scheduler_.ask(std::move(job));
            markTextFallback(state);
            return;
        }
        // Made on the worker while the frame drew what lies before it (else here, below).
        scheduler_.waitFor(job);
    }
    const engine::FittedText& fitted = scheduler_.fit(job);
    const TextTexture t = texts_.get(fitted.text, fitted.pixelSize, text.bold, 0, job.align, colour);

    const float w = float(t.width) / rs, h = float(t.height) / rs;
    // A scrolling line longer than its rect keeps its end (where typing goes) in view.
    const bool clipped = scrolls && w > rect.width;
    const float left = clipped || column == 2 ? rect.left + rect.width - w
                       : column == 0          ? rect.left
                                              : rect.left + (rect.width - w) / 2;
    const float blockHeight = t.texture ? h : float(t.lineHeight) / rs;
    const float top = row == 0   ? rect.bottom + rect.height
                      : row == 1 ? rect.bottom + (rect.height + blockHeight) / 2
                                 : rect.bottom + blockHeight;
    if (textReport_ && t.texture)
        textReport_->push_back({&node, std::min(w, rect.width),
                                float((fitted.lineCount - 1) * t.lineHeight + fitted.pixelSize) / rs, fitted.ellipsized,
                                clipped ? rect.left : left, top - h, std::min(w, rect.width), h, float(fitted.pixelSize) / rs});
    // Where the text drew, for the next frame's damage (a text may reach past its rect).
    if (t.texture) widen(state.bounds, toPixel, {left, top - h, w, h});
    state.textShown = t.texture;
    if (t.texture && (!clipped || pushClip(node, toPixel))) {
        drawQuad(renderer_, toPixel, {left, top - h, w, h}, t.texture, {}, {255, 255, 255, colour.a}, &pixels_);
        if (clipped) popClip();
    }
    if (caret && entry.caretShown) {
        const float lineHeight = float(t.lineHeight) / rs;
        const float width = std::max(2.f / drawn, float(text.fontSize) * 0.06f);
        const float x = left + float(t.lastLineX + t.lastLineWidth) / rs + width / 2;
        const float y = top - lineHeight * float(t.lineCount);
        drawQuad(renderer_, toPixel, {x, y + lineHeight * 0.1f, width, lineHeight * 0.8f}, nullptr, {}, colour);
    }
}

void ScenePainter::drawParticles(const engine::DrawEntry& entry, const Affine& toPixel) {
    const engine::ParticleEffect& effect = *entry.effect;
    const auto& particles = effect.particles();
    if (particles.empty()) return;
    const float drawn = axisLength(toPixel.a, toPixel.b) * std::max(effect.startSize, effect.endSize);
    SpriteRequest request;
    request.width = request.height = drawn;
    request.tint = toSdl(effect.color);
    const SpriteTexture sprite = effect.texture.empty() ? SpriteTexture{} : sprites_.get(effect.texture, request);
    for (const auto& p : particles) {
        const float size = effect.sizeOf(p);
        engine::Color c = sprite.tinted ? engine::Color{} : effect.color;
        c.a = effect.alphaOf(p);
        if (size <= 0 || c.a <= 0) continue;
        const Affine at = toPixel * Affine::trs(p.position, p.rotation, {1, 1});
        drawQuad(renderer_, at, {-size / 2, -size / 2, size, size}, sprite.texture, {}, toSdl(c), &pixels_);
    }
}

bool ScenePainter::pushClip(const engine::Node& node, const Affine& toPixel) {
    SDL_Rect inside;
    if (!intersect(clips_.back(), nodeBox(node, toPixel), inside)) return false;
    clips_.push_back(inside);
    SDL_RenderSetClipRect(renderer_, &inside);
    return true;
}

void ScenePainter::popClip() {
    clips_.pop_back();
    SDL_RenderSetClipRect(renderer_, &clips_.back());
}

void ScenePainter::markTextFallback(EntryState& state) {
    textFallbacks_ = true;
    state.fallback = state.fallbackMoves = true;
}

}  // namespace backend
