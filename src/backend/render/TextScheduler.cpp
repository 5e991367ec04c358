/*
 * Turns the texts of a frame into jobs and gets each fitted and rendered, on the worker ahead of
 * drawing or here in spare time. bitmapFor() picks the bitmap scale, job() turns it into pixel
 * sizes, and fit() or the worker makes the result, which ends up in the fitter and the texture
 * cache. askForFrame() queues what made() does not find in both, and adoptMade() files the
 * finished work there. beginFrame() must come first, since the scale choice depends on its view
 * scale and list number.
 */
#include "backend/render/TextScheduler.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "backend/render/FontLibrary.h"
#include "backend/render/FrameList.h"
#include "backend/render/PixelBoxes.h"
#include "backend/render/Quad.h"
#include "backend/render/TextCache.h"
#include "engine/DrawList.h"
#include "engine/Graphic.h"
#include "engine/LayoutDraws.h"
#include "engine/Prefab.h"

namespace backend {
namespace {

// Only the column counts here: values 1 and 4 both leave 1 after the division, which is centred.
HorizontalAlign horizontal(engine::TextAlign align) {
    const int column = int(align) % 3;
    return column == 0 ? HorizontalAlign::Left : column == 1 ? HorizontalAlign::Center : HorizontalAlign::Right;
}

// The longer of the transformed unit axes: rotation does not change it, and an uneven stretch
// takes its larger side.
float drawnScale(const engine::Affine& p) { return std::max(std::hypot(p.a, p.b), std::hypot(p.c, p.d)); }

}  // namespace

float bitmapStep(float scale) {
    scale = std::clamp(scale, 0.5f, 4.f);
    // The small subtraction keeps rounding noise from lifting an exact step to the next one. Scale
    // 1 stays 1, while 1.05 is 0.56 of a step up and becomes 2^(1/8), about 1.09.
    return std::exp2(std::ceil(std::log2(scale) * 8 - 1e-3f) / 8);
}

TextScheduler::Bitmap TextScheduler::bitmapFor(const engine::Node& node, float drawn) {
    // The step is taken relative to the view scale, so a text at rest in an unscaled parent gets
    // exactly viewScale_.
    const float exact = viewScale_ * bitmapStep(drawn / viewScale_);
    if (!deferring_) return {exact, false, false};
    // A text whose drawn size changes (a panel scaling in) keeps the bitmap it has, or takes the one
    // it rests at in an unscaled parent, scaled: fitting and rendering it again at every step of the
    // scale cost a panel's first frames several milliseconds. It gets its own bitmap once it holds still.
    TextScale& last = scales_[&node];
    if (last.frame != listed_) {  // (a frame may draw a text twice: its damage widened, the underlay)
        const bool seen = last.drawn >= 0, moving = last.drawn != drawn;
        // At view scale 1, a text first drawn at 0.8 and then at 0.9 is scaling both times and
        // uses rs 1. Drawn at 0.9 again it has stopped, and takes its exact step, about 0.92.
        last.scaling = seen ? moving : drawn != viewScale_;
        last.rs = !moving ? exact : last.rs > 0 ? last.rs : viewScale_;
        last.drawn = drawn, last.frame = listed_;
    }
    return {last.rs, last.scaling, last.rs != exact};
}

TextJob TextScheduler::job(const engine::Text& text, const LocalRect& rect, float rs) {
    TextJob j;
    j.text = text.text;
    // Font sizes round to the nearest pixel and never reach 0, while the box below is cut down to
    // whole pixels. At rs 1.09 a size of 20 becomes 22 and a width of 105 becomes 114.
    j.pixelSize = std::max(1, int(std::lround(float(text.fontSize) * rs)));
    j.minPixelSize = std::max(1, int(std::lround(float(text.fitFloor()) * rs)));
    j.bold = text.bold, j.wrap = text.wrap;
    j.scrolls = text.overflow == engine::TextOverflow::ScrollToEnd;
    j.boxWidth = int(rect.width * rs), j.boxHeight = int(rect.height * rs);
    j.align = horizontal(text.align);
    j.colour = toSdl(text.color);
    return j;
}

// A scrolling line's answer lives in scrolled_, so the next scrolling fit, also one through
// made(), overwrites it.
const engine::FittedText& TextScheduler::fit(const TextJob& j) {
    if (j.scrolls) return scrolled_ = {j.text, j.pixelSize};
    return fitter_.fit(j.text, j.pixelSize, j.minPixelSize, j.bold, j.wrap, j.boxWidth, j.boxHeight);
}

// The bitmap is filed under the fitted text and size, so without a known fit it cannot be looked
// up.
bool TextScheduler::made(const TextJob& j) {
    const engine::FittedText* known = j.scrolls ? &fit(j)
                                                : fitter_.find(j.text, j.pixelSize, j.minPixelSize, j.bold, j.wrap, j.boxWidth,
                                                               j.boxHeight);
    return known && texts_.contains(known->text, known->pixelSize, j.bold, 0, j.align, j.colour);
}

void TextScheduler::waitFor(const TextJob& job) {
    // On true the job sits among the finished ones, and adoptMade() takes in all of those, not
    // just this one.
    if (worker_.wait(job, kWaitSeconds)) adoptMade();
}

void TextScheduler::askForFrame(const FrameList& frame, const engine::DrawList& list, std::size_t from, const SDL_Rect& damage,
                                bool part) {
    if (!deferring_ || !fonts_.available()) return;
    // Only texts that will show: inside the damage and the clips around them.
    std::vector<SDL_Rect>& clips = clips_;
    clips.assign(1, damage);
    for (std::size_t i = from; i < frame.size(); ++i) {
        const FrameEntry& d = frame.entries[i];
        // The frame's entries, its states and the draw list are read at the same index, so the
        // three must run in step.
        const EntryState& state = frame.states[i];
        SDL_Rect inside;
        switch (d.kind) {
            case FrameEntry::Kind::Clip:
                // An empty clip hides what it encloses, so the index jumps to d.unclip and the
                // loop steps past it: a clip that was not pushed is not popped.
                if (intersect(clips.back(), nodeBox(*d.node, d.toPixel), inside)) clips.push_back(inside);
                else i = d.unclip;
                break;
            case FrameEntry::Kind::Unclip: clips.pop_back(); break;
            case FrameEntry::Kind::Image:
            case FrameEntry::Kind::Particles: break;
            case FrameEntry::Kind::Text: {
                // (Drawing a part, only what changed since the last frame can be new.)
                const engine::Text* text = list.entries()[i].text;
                if ((part && !state.changed) || text->color.a <= 0 || text->text.empty() ||
                    !intersect(state.bounds, clips.back(), inside))
                    break;
                const float drawn = drawnScale(d.toPixel);
                if (drawn <= 0) break;
                // bitmapFor() settles a node's scale once per frame, so a later call in this frame
                // gets the same rs and the job asked for matches the one drawn.
                TextJob j = job(*text, rectOf(*d.node), bitmapFor(*d.node, drawn).rs);
                if (!made(j)) worker_.ask(std::move(j));
                break;
            }
        }
    }
}

void TextScheduler::adoptMade() {
    for (TextMade& m : worker_.take()) {
        const TextJob& j = m.job;
        // Without the fit on file, made() would not find the bitmap adopted below. Scrolling lines
        // have no fit to keep.
        if (!j.scrolls) fitter_.remember(j.text, j.pixelSize, j.minPixelSize, j.bold, j.wrap, j.boxWidth, j.boxHeight, m.fitted);
        texts_.adopt(m.fitted.text, m.fitted.pixelSize, j.bold, 0, j.align, j.colour, m.block, m.metrics);
    }
}

void TextScheduler::prefetch(const engine::LayoutDraw& draw, float viewScale) {
    const engine::PrefabNode& node = *draw.node;
    const float rs = viewScale * bitmapStep(std::max(std::fabs(draw.scale.x), std::fabs(draw.scale.y)));
    // The rect is relative to the pivot: a 200 by 40 node with its pivot at 0.5, 0.5 starts at
    // -100, -20.
    pending_.push_back({draw.text, {-node.pivot.x * node.size.x, -node.pivot.y * node.size.y, node.size.x, node.size.y}, rs});
}

void TextScheduler::renderPrefetched(double seconds) {
    const Uint64 end = SDL_GetPerformanceCounter() + Uint64(seconds * double(SDL_GetPerformanceFrequency()));
    // The clock is read between texts, so the last one may run past the end; what remains waits
    // for the next call.
    while (!pending_.empty() && SDL_GetPerformanceCounter() < end) {
        const PendingText p = std::move(pending_.front());
        pending_.pop_front();
        const TextJob j = job(*p.text, p.rect, p.rs);
        const engine::FittedText& fitted = fit(j);
        texts_.prefetch(fitted.text, fitted.pixelSize, p.text->bold, 0, j.align, j.colour);
    }
}

// The keys are bare node addresses, so an entry left behind could pass its scale on to a new node
// at the same address. A text that comes back counts as first seen.
void TextScheduler::keepScalesOf(const std::unordered_set<const engine::Node*>& onScreen) {
    std::erase_if(scales_, [&onScreen](const auto& entry) { return !onScreen.contains(entry.first); });
}

}  // namespace backend
