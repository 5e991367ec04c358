#pragma once
#include <SDL.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "backend/render/CachedUnderlay.h"
#include "backend/render/Damage.h"
#include "backend/render/FontLibrary.h"
#include "backend/render/FrameHash.h"
#include "backend/render/FrameList.h"
#include "backend/render/Letterbox.h"
#include "backend/render/ScenePainter.h"
#include "backend/render/SpriteCache.h"
#include "backend/render/TextCache.h"
#include "backend/render/TextScheduler.h"
#include "backend/software/SoftwareCanvas.h"
#include "engine/DrawList.h"
#include "engine/Math.h"

namespace engine {
struct LayoutDraw;
struct PrefabNode;
class Resources;
class Scene;
}  // namespace engine

namespace backend {

// Draws a scene into a renderer, the canvas letterboxed into the output. A frame is made in two
// steps, so a window can skip drawing one that would look like the last: prepare() takes the
// engine's draw list and hashes it, render() draws it. With the software renderer only the damage
// (what changed since the last frame drawn into the same output) is drawn again, over the cached
// underlay where it holds what lies below the changes. docs/rendering.md follows one frame.
class SceneRenderer {
public:
    // output: the surface a software renderer was made on, so draws can go straight into its
    // pixels (a window's renderer finds its window's surface itself).
    SceneRenderer(SDL_Renderer* renderer, const engine::Resources& resources, SDL_Surface* output = nullptr);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Lists the frame's draws; returns the hash of everything they depend on. The list holds the
    // scene's nodes: render it before the scene changes.
    std::uint64_t prepare(engine::Scene& scene, const Letterbox& box);
    // Draws the prepared frame (without presenting it): its damage, or with `whole` (or any
    // renderer but the software one) all of it.
    void render(bool whole = false);
    // prepare() and render().
    void draw(engine::Scene& scene, const Letterbox& box);
    // The parts of the output the last render() drew: its damage, or all of it.
    const std::vector<SDL_Rect>& drawnDamage() const { return drawnDamage_; }
    // The draw list of the frame prepared last.
    const engine::DrawList& drawList() const { return list_; }
    // Sprites the game shows in a layout's images by code, by the name of the node that shows them.
    using SpriteChoices = std::map<std::string, std::vector<std::string>, std::less<>>;
    // Makes a layout's bitmaps as they show at rest at the canvas's scale in this output, so the
    // first frame that shows the layout finds them made: its sprites (and `choices`) on a worker
    // thread, its texts a few at a time after the frames drawn from now on.
    void prefetch(const engine::PrefabNode& layout, const Letterbox& box, const SpriteChoices& choices = {});
    // The picture came to rest: frees what only motion uses (the underlay, the scratch of turned
    // draws), trims the caches to about two screens' worth besides the picture on screen, and hands
    // freed heap back to the system.
    void enterIdle();
    // Texts rendered while drawing, for want of a prefetched one.
    std::size_t textsRenderedForDraws() const { return texts_.renderedForDraws(); }
    // Collects every text drawn from here on (null: none).
    void reportTexts(std::vector<DrawnText>* report) { painter_.reportTexts(report); }
    // Fills the bars around a canvas that does not fill the output with the backdrop's vertical
    // gradient (LetterboxBars.h) instead of black.
    void setBarGradient(SDL_Color top, SDL_Color bottom) { bars_ = {top, bottom}; }
    // Whether drawing the last frame again would look the same; false when some sprite or text
    // was drawn from a fallback bitmap (it was moving, or its bitmap was being made) that can now
    // be replaced.
    bool idle() { return !painter_.drewTextFallbacks() && sprites_.idle(); }
    // Large bitmaps made on the worker while fallback bitmaps show, and texts whose size changes
    // drawn from the bitmap they have (the window's loop; screenshots and tests draw every bitmap at
    // once). There stretched copies are sampled by our own loops too, faster than SDL's stretch.
    void deferLargeBitmaps(bool on) {
        sprites_.deferLargeBitmaps(on);
        scheduler_.defer(on);
        pixels_.sampleStretched(on);
    }

private:
    // One attempt at drawing the frame; false when a changed text drew outside the damage, so the
    // frame is to be drawn whole.
    bool renderOnce(bool whole);
    // This frame's damage against the last frame's list; false when there is no last frame.
    bool findDamage();
    // Starts the caches' frame with the textures on screen marked used in it, so they keep them.
    void keepShown();
    // Trims the caches as at rest, sparing what the last `sparedFrames` frames used.
    void trimCaches(std::uint64_t sparedFrames);
    void prefetchSprites(const engine::LayoutDraw& draw, float viewScale, const SpriteChoices& choices);

    SDL_Renderer* renderer_;
    FontLibrary fonts_;
    SpriteCache sprites_;
    TextCache texts_;
    SoftwareCanvas pixels_;
    TextScheduler scheduler_{fonts_, texts_};
    ScenePainter painter_{renderer_, sprites_, texts_, scheduler_, pixels_};
    CachedUnderlay underlay_{renderer_, pixels_};
    engine::DrawList list_;    // this frame's
    FrameList frame_, drawn_;  // this frame's list, and the last one drawn
    Damage damage_;
    std::optional<std::pair<SDL_Color, SDL_Color>> bars_;
    std::vector<SDL_Rect> drawnDamage_;  // see drawnDamage()
    std::uint64_t adoptionsSeen_ = 0;    // the sprite worker's bitmaps taken in by the last frame's list
    float viewScale_ = 1;
    SDL_Rect canvas_{};
    std::uint64_t listed_ = 0;  // frames listed
    bool software_ = false;
    // Budgets in screens' worth of texels; texts take half a screen's.
    static constexpr std::size_t kSpriteScreens = 4;
    static constexpr std::size_t kSpriteFloor = 12u << 20, kTextFloor = 2u << 20;
    // While the picture never comes to rest, what has not been drawn for this many frames is
    // trimmed as at rest, once every so many frames.
    static constexpr std::uint64_t kStaleFrames = 120, kStaleCheckFrames = 60;
    std::uint64_t framesToStaleCheck_ = kStaleCheckFrames;
    static constexpr std::size_t kIdleSpriteScreens = 2;
    static constexpr int kOwnMapping = 64 << 10;           // allocations this large and larger are mapped alone
    static constexpr double kTextPrefetchSeconds = 0.002;  // a frame's share
    std::size_t screenBytes_ = 0;
    std::unordered_set<SDL_Texture*> shown_;  // keepShown's scratch
};

}  // namespace backend
