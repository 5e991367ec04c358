#include "backend/software/TransformedCopy.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace backend {
namespace {

Uint32 lerpArgb(Uint32 a, Uint32 b, Uint32 w) {  // w in 0..256
    const Uint32 rb = ((a & 0x00FF00FFu) * (256 - w) + (b & 0x00FF00FFu) * w) >> 8;
    const Uint32 ag = ((a >> 8) & 0x00FF00FFu) * (256 - w) + ((b >> 8) & 0x00FF00FFu) * w;
    return (rb & 0x00FF00FFu) | (ag & 0xFF00FF00u);
}

// The columns [first, last) of a row of n pixels whose sample, at 16.16 fixed point `start` plus
// `step` a pixel, lies in [lo, hi): with `slack` 1 every column whose sample may (one column more
// each side), with -1 only those whose sample surely does (one column fewer each side).
void columns(std::int64_t start, std::int64_t step, int lo, int hi, int slack, int n, int& first, int& last) {
    const double a = double(lo) * 65536 - double(start), b = double(hi) * 65536 - double(start);
    double from = 0, to = n;
    if (step == 0) {
        if (a > 0 || b <= 0) from = to = 0;
    } else {
        const double x0 = a / double(step), x1 = b / double(step);
        from = std::min(x0, x1) - slack, to = std::max(x0, x1) + slack;
    }
    first = int(std::clamp(slack > 0 ? std::floor(from) : std::ceil(from), 0.0, double(n)));
    last = std::max(first, int(std::clamp(slack > 0 ? std::ceil(to) : std::floor(to), 0.0, double(n))));
}

}  // namespace

void TransformedCopy::draw(const engine::Affine& toPixel, const LocalRect& rect, const PixelRows& texels, const UvRect& uv,
                           bool smooth, Modulation m, const PixelRows& out, const SDL_Rect& clip) {
    engine::Affine toLocal;
    if (!toPixel.inverse(toLocal)) return;  // degenerate: nothing shows
    const int tw = texels.width, th = texels.height;

    // Pixel -> local -> texel (u across, v down from the top edge).
    const float u0 = uv.u0 * float(tw), v0 = uv.v0 * float(th), u1 = uv.u1 * float(tw), v1 = uv.v1 * float(th);
    const float su = (u1 - u0) / rect.width, sv = (v1 - v0) / rect.height;
    const engine::Affine toTexel = engine::Affine{su, 0, 0, -sv, u0 - rect.left * su, v0 + (rect.bottom + rect.height) * sv} * toLocal;

    // The quad's bounds on screen, clipped.
    const SDL_Rect box = pixelExtent(toPixel, rect).box();
    SDL_Rect area;
    if (!SDL_IntersectRect(&box, &clip, &area)) return;

    const int iu0 = std::max(0, int(std::floor(u0))), iv0 = std::max(0, int(std::floor(v0)));
    const int iu1 = std::min(tw, int(std::ceil(u1))), iv1 = std::min(th, int(std::ceil(v1)));
    const auto texel = [&](int u, int v) -> Uint32 {
        return u < iu0 || v < iv0 || u >= iu1 || v >= iv1 ? 0u : texels.row(v)[u];
    };
    // 16.16 fixed point along each row.
    constexpr float kOne = 65536.f;
    const auto du = std::int64_t(toTexel.a * kOne), dv = std::int64_t(toTexel.b * kOne);
    const int margin = smooth ? 1 : 0;  // a bilinear sample reads the next texel too
    // Only the columns whose sample can touch the picture are drawn: a turned picture covers about
    // half of its box at 45 degrees, and a clear sample would leave the output as it is.
    const float covered = std::fabs(toPixel.a * toPixel.d - toPixel.b * toPixel.c) * rect.width * rect.height;
    const auto pixels = std::min(std::int64_t(area.w) * area.h, std::int64_t(covered) + area.w + area.h);
    const std::int64_t cost = pixels * (smooth ? BandPool::kSmoothed : BandPool::kSampled);
    bands_.run(area.h, cost, [&](int band, int firstRow, int lastRow) {
        Uint32* row = samples_.row(band, std::size_t(area.w));
        for (int y = firstRow; y < lastRow; ++y) {
            const engine::Vec2 start = toTexel.apply({float(area.x) + 0.5f, float(area.y + y) + 0.5f});
            const std::int64_t u0 = std::int64_t((start.x - (smooth ? 0.5f : 0.f)) * kOne);
            const std::int64_t v0 = std::int64_t((start.y - (smooth ? 0.5f : 0.f)) * kOne);
            // The row's reach: where a sample (or a bilinear sample's next texel) can fall inside.
            int su = 0, eu = 0, sv = 0, ev = 0;
            columns(u0, du, iu0 - margin, iu1, 1, area.w, su, eu);
            columns(v0, dv, iv0 - margin, iv1, 1, area.w, sv, ev);
            const int first = std::max(su, sv), last = std::max(first, std::min(eu, ev));
            if (first == last) continue;
            // Inside the texture's texels the samples need no edge checks: the bulk of a row.
            int ua = 0, ub = 0, va = 0, vb = 0;
            columns(u0, du, iu0, iu1 - margin, -1, area.w, ua, ub);
            columns(v0, dv, iv0, iv1 - margin, -1, area.w, va, vb);
            const int a = std::clamp(std::max(ua, va), first, last), b = std::clamp(std::min(ub, vb), a, last);
            const auto sample = [&](int x, auto fetch) {
                const std::int64_t u = u0 + du * x, v = v0 + dv * x;
                const int iu = int(u >> 16), iv = int(v >> 16);
                if (!smooth) return fetch(iu, iv);
                const auto fu = Uint32((u >> 8) & 0xFF), fv = Uint32((v >> 8) & 0xFF);
                const Uint32 top = lerpArgb(fetch(iu, iv), fetch(iu + 1, iv), fu);
                const Uint32 bottom = lerpArgb(fetch(iu, iv + 1), fetch(iu + 1, iv + 1), fu);
                return lerpArgb(top, bottom, fv);
            };
            const auto unchecked = [&](int u, int v) { return texels.row(v)[u]; };
            for (int x = first; x < a; ++x) row[x] = sample(x, texel);
            if (dv == 0 && a < b) {
                // An unturned row reads one row of texels (two for bilinear samples): a stretch.
                const Uint32* upper = texels.row(int(v0 >> 16));
                if (smooth) {
                    const Uint32* lower = texels.row(int(v0 >> 16) + 1);
                    const auto fv = Uint32((v0 >> 8) & 0xFF);
                    for (int x = a; x < b; ++x) {
                        const std::int64_t u = u0 + du * x;
                        const int iu = int(u >> 16);
                        const auto fu = Uint32((u >> 8) & 0xFF);
                        row[x] = lerpArgb(lerpArgb(upper[iu], upper[iu + 1], fu), lerpArgb(lower[iu], lower[iu + 1], fu), fv);
                    }
                } else {
                    for (int x = a; x < b; ++x) row[x] = upper[int((u0 + du * x) >> 16)];
                }
            } else if (smooth) {
                for (int x = a; x < b; ++x) row[x] = sample(x, unchecked);
            } else {
                for (int x = a; x < b; ++x) {
                    const std::int64_t u = u0 + du * x, v = v0 + dv * x;
                    row[x] = texels.row(int(v >> 16))[int(u >> 16)];
                }
            }
            for (int x = b; x < last; ++x) row[x] = sample(x, texel);
            blendRow(out.row(area.y + y) + area.x + first, row + first, last - first, m);
        }
    });
}

}  // namespace backend
