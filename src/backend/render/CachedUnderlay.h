#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "backend/software/PixelLayer.h"

namespace backend {

class SoftwareCanvas;
struct FrameList;

// The frame drawn up to the first changed entry, kept in a layer of output pixels while that part
// holds still, so a moving thing on top (the wheel) costs a copy of what lies under it rather than
// drawing it again. Only for the software renderer's output, whose pixels can be copied in rows.
class CachedUnderlay {
public:
    // Draws the list's first `count` entries into a part of the output (cleared before).
    using DrawBelow = std::function<void(std::size_t count, const SDL_Rect& part)>;

    CachedUnderlay(SDL_Renderer* renderer, SoftwareCanvas& pixels) : renderer_(renderer), pixels_(pixels) {}

    // How many entries from the first it holds of the damage, whose first changed entry is `first`
    // (0: none): what it lacks of the damage is drawn into the output (drawBelow) and saved, the
    // rest restored from it. The damage then needs only the entries from there drawn over it.
    std::size_t serve(const FrameList& list, std::size_t first, const SDL_Rect& damage, const DrawBelow& drawBelow);
    // A damage rect it served, drawn over in this frame.
    void used(const SDL_Rect& damage) { SDL_UnionRect(&used_, &damage, &used_); }
    // At the end of each frame: every so many frames it lets go of what the frames since put back
    // none of.
    void endFrame();
    // Frees it all (the picture came to rest).
    void release();

private:
    bool fill(const SDL_Rect& damage, const DrawBelow& drawBelow);

    static constexpr std::size_t kMinimum = 8;  // fewer entries below the changes are drawn anew
    static constexpr std::uint64_t kTrimFrames = 120;

    SDL_Renderer* renderer_;
    SoftwareCanvas& pixels_;
    std::unique_ptr<PixelLayer> layer_;  // a layer of pixels_
    std::size_t count_ = 0, candidateCount_ = 0;
    std::uint64_t prefix_ = 0, candidatePrefix_ = 0;
    SDL_Rect valid_{};  // the part of the output it holds
    SDL_Rect used_{};   // the part of it frames restored since the last trim
    std::uint64_t framesToTrim_ = kTrimFrames;
};

}  // namespace backend
