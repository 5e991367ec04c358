#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "backend/render/FrameHash.h"
#include "engine/DrawList.h"
#include "engine/Math.h"

namespace backend {

class Damage;

// A draw list entry as this renderer draws it: where it lands in the output and its hash, fixed
// once the frame is listed.
struct FrameEntry {
    using Kind = engine::DrawEntry::Kind;
    Kind kind = Kind::Image;
    const engine::Node* node = nullptr;  // identity only once the frame is drawn
    engine::Affine toPixel;
    std::size_t unclip = 0;    // Clip: the index of its Unclip
    std::uint64_t hash = 0;    // of what this entry draws
    std::uint64_t prefix = 0;  // of what the entries up to this one draw
    int depth = 0;             // clips open around it
    SDL_Rect bounds{};         // where it draws, in output pixels
};

// What drawing an entry left, written while the frame is drawn (and carried over from the last
// frame's where an entry is not drawn again).
struct EntryState {
    SDL_Rect bounds{};                   // the entry's, widened to what its text drew
    bool changed = false;                // differs from the last frame's list
    bool fallback = false;               // drawn from a fallback bitmap: drawn again when the list is next drawn
    bool fallbackMoves = false;          // one of its fallback bitmaps is not merely waiting for the worker's bitmap
    SDL_Texture* spriteShown = nullptr;  // the bitmaps it shows (identity only)
    SDL_Texture* textShown = nullptr;
    SDL_Rect occluder{};  // output pixels its last drawing made opaque throughout (none: empty)
};

// A frame's draw list, hashed entry by entry, and what drawing it left.
struct FrameList {
    std::vector<FrameEntry> entries;
    std::vector<EntryState> states;

    // Lists the draw list's entries through worldToPixel; each entry's hash goes into `frame` too.
    void build(const engine::DrawList& list, const engine::Affine& worldToPixel, FrameHash& frame);
    bool empty() const { return entries.empty(); }
    std::size_t size() const { return entries.size(); }
    // Whether the underlay may end before entry k: no clip is open there.
    bool boundary(std::size_t k) const {
        return k == entries.size() || (entries[k].depth == 0 && entries[k].kind != FrameEntry::Kind::Unclip);
    }
};

// Walks this frame's list beside the last one's: an entry whose hash and clips are the same and
// that was not drawn from a fallback bitmap that may be replaced now (`bitmapsCame`: the worker's
// bitmaps were taken in) keeps what its last drawing left; the others are marked changed, and what
// they drew and draw goes into damage. Where the lists part (a node shown, hidden or moved in the
// order), an entry of the last frame that this one has no more, or only further back, counts as
// gone, else this frame's entry counts as new.
void diff(const FrameList& before, FrameList& now, bool bitmapsCame, Damage& damage);

}  // namespace backend
