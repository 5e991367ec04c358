#include "backend/render/CachedUnderlay.h"

#include "backend/render/FrameList.h"
#include "backend/render/PixelBoxes.h"
#include "backend/software/SoftwareCanvas.h"

namespace backend {

std::size_t CachedUnderlay::serve(const FrameList& list, std::size_t first, const SDL_Rect& damage, const DrawBelow& drawBelow) {
    // It ends where no clip is open (past the last draw, when nothing changed, none is).
    std::size_t k = first;
    while (k > 0 && !list.boundary(k)) --k;
    if (k < kMinimum) return 0;
    const std::uint64_t prefix = list.entries[k - 1].prefix;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const bool sized = layer_ && layer_->rows().width == w && layer_->rows().height == h;
    // Made for a part below the changes that held still over two frames; until then one that
    // holds less serves as well (the changes moved up the list).
    const bool held = candidateCount_ == k && candidatePrefix_ == prefix;
    candidateCount_ = k, candidatePrefix_ = prefix;
    std::size_t count = 0;
    if ((sized && count_ == k && prefix_ == prefix) || held) {
        count = k;
    } else if (sized && count_ > 0 && count_ < k && list.entries[count_ - 1].prefix == prefix_ && list.boundary(count_)) {
        count = count_;
    } else {
        return 0;
    }
    if (!sized) {
        // A copy of output pixels, so saving and restoring a part are plain row copies.
        layer_ = pixels_.newLayer();
        count_ = 0;
        if (!layer_) return 0;
    }
    if (count_ != count || prefix_ != list.entries[count - 1].prefix) {
        count_ = count, prefix_ = list.entries[count - 1].prefix;
        valid_ = {};
    }
    return fill(damage, drawBelow) ? count : 0;
}

bool CachedUnderlay::fill(const SDL_Rect& damage, const DrawBelow& drawBelow) {
    // What it lacks of the damage is drawn into the output and saved; the rest is restored from
    // it. So a panel growing over the board draws each pixel of the board once, not the whole
    // board in one frame.
    SDL_Rect parts[4], in;
    const bool overlaps = SDL_IntersectRect(&damage, &valid_, &in);
    const int n = overlaps ? outside(damage, in, parts) : 1;
    if (!overlaps) parts[0] = damage;
    if (overlaps && !pixels_.restore(in, *layer_)) return false;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    for (int i = 0; i < n; ++i) {
        SDL_RenderSetClipRect(renderer_, &parts[i]);
        SDL_RenderFillRect(renderer_, &parts[i]);
        drawBelow(count_, parts[i]);
        if (!pixels_.save(parts[i], *layer_)) return false;
    }
    // What it holds grows to the union where that is a rectangle, else to the larger part.
    SDL_Rect both;
    SDL_UnionRect(&valid_, &damage, &both);
    if (area(both) == area(valid_) + area(damage) - (overlaps ? area(in) : 0)) valid_ = both;
    else if (area(damage) > area(valid_)) valid_ = damage;
    // Rows outside what it now holds go back to the system.
    layer_->hold(valid_.y, valid_.y + valid_.h);
    return true;
}

void CachedUnderlay::endFrame() {
    if (--framesToTrim_ != 0) return;
    framesToTrim_ = kTrimFrames;
    // It keeps what the frames since the last trim restored from it: what a panel that has gone
    // held over the whole screen is not kept while only the bonus ship moves.
    if (!layer_) return;
    SDL_Rect kept{};
    if (!SDL_IntersectRect(&valid_, &used_, &kept)) kept = {};
    valid_ = kept;
    layer_->hold(kept.y, kept.y + kept.h);
    used_ = {};
}

void CachedUnderlay::release() {
    layer_.reset();
    count_ = candidateCount_ = 0;
}

}  // namespace backend
