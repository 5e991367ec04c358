/*
 * Draws rectangles and textures by writing straight into the pixels of a software renderer's
 * output. Each draw goes through begin(), which finds the surface, flushes what SDL has queued and
 * works out the clip; fills and copies then share their rows through the BandPool. A false result
 * means nothing was drawn, so the caller can draw another way, while true also covers a draw that
 * was clipped away entirely. save() and restore() move the same rectangle between the output and a
 * PixelLayer.
 */
#include "backend/software/SoftwareCanvas.h"

#include <algorithm>
#include <cstring>

#include "backend/software/BitmapTexture.h"

namespace backend {
namespace {

// Outputs whose channels lie where PixelBlend's loops expect them.
bool blendable(const SDL_Surface* s) {
    // A surface that needs locking is refused, since its pixels are used here without a lock.
    const Uint32 f = s->format->format;
    return (f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_RGB888) && !SDL_MUSTLOCK(s);
}

// A streaming ARGB8888 texture's texels, read in place (the software renderer's texture is a
// surface, and locking it hands out the surface's own pixels).
class Texels {
public:
    explicit Texels(SDL_Texture* texture) : texture_(texture) {
        Uint32 format = 0;
        int access = 0;
        void* pixels = nullptr;
        // The lock comes last, so it is taken only for a suitable texture. On any failure
        // rows.data stays null, which is what the destructor and the bool test go by.
        if (SDL_QueryTexture(texture, &format, &access, &rows.width, &rows.height) != 0 || format != SDL_PIXELFORMAT_ARGB8888 ||
            access != SDL_TEXTUREACCESS_STREAMING || SDL_LockTexture(texture, nullptr, &pixels, &rows.pitch) != 0)
            return;
        rows.data = static_cast<std::uint8_t*>(pixels);
    }
    ~Texels() {
        if (rows.data) SDL_UnlockTexture(texture_);
    }
    // A copy would unlock the texture a second time.
    Texels(const Texels&) = delete;
    Texels& operator=(const Texels&) = delete;
    explicit operator bool() const { return rows.data != nullptr; }

    PixelRows rows;

private:
    SDL_Texture* texture_;
};

PixelRows rowsOf(SDL_Surface* s) { return {static_cast<std::uint8_t*>(s->pixels), s->pitch, s->w, s->h}; }

// Both sides are addressed with the same coordinates, so r must already lie inside each of them.
void copyRect(BandPool& bands, const PixelRows& from, const PixelRows& to, const SDL_Rect& r) {
    bands.run(r.h, std::int64_t(r.w) * r.h * BandPool::kCopied, [&](int, int first, int last) {
        for (int y = r.y + first; y < r.y + last; ++y) std::memcpy(to.row(y) + r.x, from.row(y) + r.x, std::size_t(r.w) * 4);
    });
}

}  // namespace

SoftwareCanvas::SoftwareCanvas(SDL_Renderer* renderer, SDL_Surface* output, BandPool& bands)
    : renderer_(renderer),
      output_(output),
      active_(isSoftwareRenderer(renderer) && (output || SDL_RenderGetWindow(renderer))),
      bands_(bands),
      turned_(bands),
      flipped_(bands.bands()) {}

SDL_Surface* SoftwareCanvas::surface() const {
    // While a render target is set, SDL's draws go to that texture and not to the output, so there
    // is no surface to offer.
    if (!active_ || SDL_GetRenderTarget(renderer_)) return nullptr;
    // The window's surface is asked for at each call, because a resize invalidates the one SDL
    // handed out before.
    SDL_Surface* s = output_ ? output_ : SDL_GetWindowSurface(SDL_RenderGetWindow(renderer_));
    return s && blendable(s) ? s : nullptr;
}

SDL_Surface* SoftwareCanvas::begin(PixelRows& out, SDL_Rect& clip) {
    SDL_Surface* s = surface();
    if (!s) return nullptr;
    // SDL may still hold queued draws; without the flush they would land later, on top of the
    // pixels written here.
    SDL_RenderFlush(renderer_);
    out = rowsOf(s);
    const SDL_Rect whole{0, 0, s->w, s->h};
    clip = whole;
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_Rect c;
        SDL_RenderGetClipRect(renderer_, &c);
        // A clip wholly outside the output becomes an empty one, with which fill() and copy() find
        // no area and stop.
        if (!SDL_IntersectRect(&c, &whole, &clip)) clip = {};
    }
    return s;
}

bool SoftwareCanvas::fill(const SDL_FRect& rect, SDL_Color c) {
    PixelRows out;
    SDL_Rect clip, area;
    SDL_Surface* s = begin(out, clip);
    if (!s) return false;
    // Fractions are cut off and each side is at least one pixel: x 10.7 with width 0.4 fills
    // column 10.
    const SDL_Rect r{int(rect.x), int(rect.y), std::max(int(rect.w), 1), std::max(int(rect.h), 1)};
    if (!SDL_IntersectRect(&r, &clip, &area)) return true;
    const Uint32 pixel = SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
    const std::int64_t cost = std::int64_t(area.w) * area.h * (c.a == 255 ? BandPool::kCopied : BandPool::kBlended);
    bands_.run(area.h, cost, [&](int, int first, int last) {
        for (int y = area.y + first; y < area.y + last; ++y) {
            std::uint32_t* row = out.row(y) + area.x;
            if (c.a == 255) fillRow(row, area.w, pixel);
            else blendFillRow(row, area.w, c.r, c.g, c.b, c.a);
        }
    });
    return true;
}

bool SoftwareCanvas::copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst, int flip, Modulation m) {
    SDL_BlendMode mode = SDL_BLENDMODE_INVALID;
    if (SDL_GetTextureBlendMode(texture, &mode) != 0 || (mode != SDL_BLENDMODE_NONE && mode != SDL_BLENDMODE_BLEND)) return false;
    const Texels texels(texture);
    // The row loops read texels without bounds checks, so a source reaching outside the texture is
    // turned down here.
    if (!texels || src.x < 0 || src.y < 0 || src.x + src.w > texels.rows.width || src.y + src.h > texels.rows.height)
        return false;
    PixelRows out;
    SDL_Rect clip, area;
    if (!begin(out, clip)) return false;
    // The size is the source's: dst gives only the position, and nothing is scaled.
    const SDL_Rect placed{dst.x, dst.y, src.w, src.h};
    if (!SDL_IntersectRect(&placed, &clip, &area)) return true;
    const bool mirrored = (flip & SDL_FLIP_HORIZONTAL) != 0, upsideDown = (flip & SDL_FLIP_VERTICAL) != 0;
    const bool plain = mode == SDL_BLENDMODE_NONE && m.identity() && !mirrored;
    const std::int64_t cost = std::int64_t(area.w) * area.h * (plain ? BandPool::kCopied : BandPool::kBlended);
    bands_.run(area.h, cost, [&](int band, int first, int last) {
        // Bands run at the same time, so each mirrors into a scratch row of its own.
        std::uint32_t* flipped = mirrored ? flipped_.row(band, std::size_t(area.w)) : nullptr;
        for (int y = area.y + first; y < area.y + last; ++y) {
            // With src.y 0, src.h 10 and dst.y 100, output row 103 reads texel row 3, or row 6
            // when upside down.
            const int v = src.y + (upsideDown ? src.h - 1 - (y - dst.y) : y - dst.y);
            const std::uint32_t* from = texels.rows.row(v) + src.x + (area.x - dst.x);
            if (mirrored) {
                // Columns clipped off the left come from the source's right end when mirrored:
                // with src.x 0, src.w 8 and two columns clipped, reading starts at texel 5 and
                // runs down.
                const std::uint32_t* end = texels.rows.row(v) + src.x + src.w - 1 - (area.x - dst.x);
                for (int i = 0; i < area.w; ++i) flipped[i] = *(end - i);
                from = flipped;
            }
            std::uint32_t* row = out.row(y) + area.x;
            if (mode == SDL_BLENDMODE_BLEND) blendRow(row, from, area.w, m);
            else copyRow(row, from, area.w, m);
        }
    });
    return true;
}

bool SoftwareCanvas::drawTransformed(const engine::Affine& toPixel, const LocalRect& rect, SDL_Texture* texture, const UvRect& uv,
                                     Modulation m) {
    const Texels texels(texture);
    PixelRows out;
    SDL_Rect clip;
    if (!texels || !begin(out, clip)) return false;
    // Linear stands if the query fails; only the nearest mode passes false to draw().
    SDL_ScaleMode mode = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(texture, &mode);
    turned_.draw(toPixel, rect, texels.rows, uv, mode != SDL_ScaleModeNearest, m, out, clip);
    return true;
}

std::unique_ptr<PixelLayer> SoftwareCanvas::newLayer() {
    // The layer takes the output's present size and format, which copyLayer() compares again at
    // each use.
    const SDL_Surface* s = surface();
    return s ? PixelLayer::make(s->w, s->h, s->format->format) : nullptr;
}

bool SoftwareCanvas::save(const SDL_Rect& rect, PixelLayer& layer) { return copyLayer(rect, layer, true); }

bool SoftwareCanvas::restore(const SDL_Rect& rect, PixelLayer& layer) { return copyLayer(rect, layer, false); }

bool SoftwareCanvas::copyLayer(const SDL_Rect& rect, PixelLayer& layer, bool intoLayer) {
    PixelRows out;
    SDL_Rect clip, area;
    const SDL_Surface* s = begin(out, clip);
    const PixelRows& kept = layer.rows();
    // After a resize or a change of format an older layer no longer matches, and the caller needs
    // a new one.
    if (!s || s->w != kept.width || s->h != kept.height || s->format->format != layer.format()) return false;
    // The renderer's clip is left out on purpose of the area: the rectangle is limited by the
    // output's edges alone, so pixels outside the clip are copied too.
    const SDL_Rect whole{0, 0, out.width, out.height};
    if (!SDL_IntersectRect(&rect, &whole, &area)) return true;
    copyRect(bands_, intoLayer ? out : kept, intoLayer ? kept : out, area);
    // Reporting the saved rows lets a later hold() give their memory back; restoring only reads
    // the layer.
    if (intoLayer) layer.wrote(area.y, area.y + area.h);
    return true;
}

}  // namespace backend
