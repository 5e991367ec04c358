/*
 * Turns a frame's draw entries into hashes and pixel boxes, then compares them with the frame
 * before to find what to draw again. build fills the entries with fresh states and feeds the
 * frame's running hash; diff walks both lists side by side, carries over the state of entries that
 * held still and hands the boxes of the others to the damage. Both lists must be built before diff
 * reads them.
 */
#include "backend/render/FrameList.h"

#include <string_view>
#include <unordered_map>

#include "backend/render/Damage.h"
#include "backend/render/PixelBoxes.h"
#include "engine/Graphic.h"
#include "engine/ParticleEffect.h"

namespace backend {
namespace {

using Kind = FrameEntry::Kind;

// Hashes what an entry draws and finds where it draws.
void hashEntry(FrameEntry& d, const engine::DrawEntry& e) {
    FrameHash h;
    h.add(d.kind);
    h.add(d.toPixel);
    const LocalRect r = rectOf(*d.node);
    h.add(r);
    h.add(e.look.grey);
    h.add(e.look.shade);
    h.add(e.color);
    if (const engine::Image* i = e.image) {
        // The view picks the overload that hashes the length first; a std::string itself would
        // pick the template and fail its trivially copyable assert.
        h.add(std::string_view(i->sprite));
        h.add(i->filled);
        h.add(i->fillMethod);
        h.add(i->fillAmount);
        h.add(i->preserveAspect);
        for (const auto& v : i->meshVertices) {
            h.add(v.position);
            h.add(v.uv);
            h.add(v.color);
            widen(d.bounds, d.toPixel, {v.position.x, v.position.y, 0, 0});
        }
        h.bytes(i->meshIndices.data(), i->meshIndices.size() * sizeof(int));
    }
    if (const engine::Text* t = e.text) {
        h.add(std::string_view(t->text));
        h.add(t->fontSize);
        h.add(t->bold);
        h.add(t->align);
        h.add(t->wrap);
        h.add(t->minFontSize);
        h.add(t->overflow);
    }
    if (const engine::ParticleEffect* p = e.effect) {
        h.add(std::string_view(p->texture));
        for (const auto& q : p->particles()) {
            h.add(q.position);
            h.add(q.rotation);
            h.add(p->sizeOf(q));
            h.add(p->alphaOf(q));
            const float half = p->sizeOf(q) * 0.75f;  // a turned square reaches out to half its diagonal
            widen(d.bounds, d.toPixel, {q.position.x - half, q.position.y - half, 2 * half, 2 * half});
        }
    }
    // Particles are boxed one by one above, so the node's own rect is left out for them.
    if (d.kind != Kind::Particles) widen(d.bounds, d.toPixel, r);
    h.add(e.caretShown);
    d.hash = h.value();
}

}  // namespace

void FrameList::build(const engine::DrawList& list, const engine::Affine& worldToPixel, FrameHash& frame) {
    const auto& from = list.entries();
    entries.assign(from.size(), FrameEntry{});
    states.assign(from.size(), EntryState{});
    for (std::size_t i = 0; i < from.size(); ++i) {
        const engine::DrawEntry& e = from[i];
        FrameEntry& d = entries[i];
        d.kind = e.kind, d.node = e.node, d.depth = e.depth, d.unclip = e.unclip;
        if (e.kind == Kind::Unclip) {
            frame.add(Kind::Unclip);
        } else {
            // Set before hashEntry, which hashes it and widens the bounds through it; a node that
            // moves thus gets a new hash.
            d.toPixel = worldToPixel * e.world;
            hashEntry(d, e);
            frame.add(d.hash);
        }
        // Covers this entry and those before it, so one value can stand for the whole list up to
        // here.
        d.prefix = frame.value();
        states[i].bounds = d.bounds;
    }
}

void diff(const FrameList& before, FrameList& now, bool bitmapsCame, Damage& damage) {
    using Index = std::unordered_map<const engine::Node*, std::size_t>;
    Index nowAt[engine::DrawEntry::kKinds], beforeAt[engine::DrawEntry::kKinds];
    const auto index = [](const std::vector<FrameEntry>& list, Index* at) {
        for (std::size_t k = 0; k < list.size(); ++k) at[int(list[k].kind)].emplace(list[k].node, k);
    };
    const auto find = [](Index* at, const FrameEntry& d, std::size_t from) {
        const auto it = at[int(d.kind)].find(d.node);
        return it != at[int(d.kind)].end() && it->second >= from;
    };
    bool indexed = false;
    std::size_t i = 0, j = 0;
    const std::size_t n = now.size(), m = before.size();
    while (i < n || j < m) {
        const bool both = i < n && j < m;
        if (both && now.entries[i].node == before.entries[j].node && now.entries[i].kind == before.entries[j].kind) {
            const FrameEntry &e = now.entries[i], &b = before.entries[j];
            EntryState& state = now.states[i];
            const EntryState& was = before.states[j];
            ++i, ++j;
            // The hash leaves out depth, hence the extra test. An entry last drawn with a fallback
            // also counts as changed if that fallback moves or bitmaps came.
            if (e.hash == b.hash && (!was.fallback || (!was.fallbackMoves && !bitmapsCame)) && e.depth == b.depth) {
                state.spriteShown = was.spriteShown, state.textShown = was.textShown;  // unless drawn again
                state.occluder = was.occluder;
                state.fallback = was.fallback;
                continue;
            }
            state.changed = true;
            // i has already moved on, so i - 1 is this entry. The old box is added too, to clear
            // what was drawn there.
            damage.add(was.bounds, i - 1), damage.add(state.bounds, i - 1);
            continue;
        }
        // Built at the first mismatch, so two frames with the same nodes and kinds in the same
        // order never pay for the maps.
        if (both && !indexed) index(now.entries, nowAt), index(before.entries, beforeAt), indexed = true;
        // From A B to A X B, X meets B: B still lies ahead in the new list and X is not in the old
        // one, so X is new and B then pairs up. From A B to B A, the old A is taken as gone, B
        // pairs up, and A comes in as new at the end, so both its boxes are damaged.
        const bool isNew = j == m || (both && find(nowAt, before.entries[j], i) && !find(beforeAt, now.entries[i], j));
        if (isNew) now.states[i].changed = true;
        const std::size_t at = i;
        damage.add(isNew ? now.states[i++].bounds : before.states[j++].bounds, at);
    }
    damage.sort();
}

}  // namespace backend
