#pragma once
#include <SDL.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "backend/render/FontLibrary.h"
#include "backend/render/FrameHash.h"
#include "backend/render/Letterbox.h"
#include "backend/render/Quad.h"
#include "backend/render/SpriteCache.h"
#include "backend/render/TextCache.h"
#include "backend/render/TextFitter.h"
#include "backend/render/TextWorker.h"
#include "backend/software/SoftwareCanvas.h"
#include "engine/Math.h"

namespace engine {
class Component;
class Image;
class Node;
class ParticleEffect;
struct PrefabNode;
class Resources;
class Scene;
class Text;
}  // namespace engine

namespace backend {

// One text as drawn: its extent in its node's units (the block of its lines at the size the fit
// rule chose), where its raster went and the size it was drawn at, for the layout review.
struct DrawnText {
    const engine::Node* node = nullptr;
    float width = 0, height = 0;
    bool ellipsized = false;
    float left = 0, bottom = 0, boxWidth = 0, boxHeight = 0;  // the raster's rect, node units
    float size = 0;                                           // the font's size, node units
};

// Draws a scene's tree into a renderer: nodes in draw order (a parent, then its children in sibling
// order), inactive subtrees skipped, clipping nodes clipping their children, the canvas letterboxed
// into the output. A frame is made in two steps, so a window can skip drawing one that would look
// like the last: prepare() lists what is to be drawn and hashes it, render() draws the list.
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
    // Draws the prepared frame (without presenting it). With the software renderer, when the
    // frame before was rendered into the same output and lists the same draws, only the region
    // whose draws changed is cleared and drawn again; `whole` (or any other renderer) draws it all.
    void render(bool whole = false);
    // prepare() and render().
    void draw(engine::Scene& scene, const Letterbox& box);
    // The parts of the output the last render() drew: its regions, or all of it.
    const std::vector<SDL_Rect>& drawnDamage() const { return drawnDamage_; }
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
    void reportTexts(std::vector<DrawnText>* report) { textReport_ = report; }
    // Fills the bars around a canvas that does not fill the output with the backdrop's vertical
    // gradient (LetterboxBars.h) instead of black.
    void setBarGradient(SDL_Color top, SDL_Color bottom) { bars_ = {top, bottom}; }
    // Whether drawing the last frame again would look the same; false when some sprite or text
    // was drawn from a fallback bitmap (it was moving, or its bitmap was being made) that can now
    // be replaced.
    bool idle() { return !textFallbacks_ && sprites_.idle(); }
    // Large bitmaps made on the worker while fallback bitmaps show, and texts whose size changes drawn
    // from the bitmap they have (the window's loop; screenshots and tests draw every bitmap at once).
    // There stretched copies are sampled by our own loops too, faster than SDL's stretch.
    void deferLargeBitmaps(bool on) {
        sprites_.deferLargeBitmaps(deferring_ = on);
        pixels_.sampleStretched(on);
    }

private:
    struct Look {
        bool grey = false;
        float shade = 1;  // multiplies the colour: pressed buttons darken
    };
    // One entry of the frame's list: a node's drawables, or the start or end of a clipped subtree.
    struct Draw {
        enum class Kind { Node, Clip, Unclip } kind = Kind::Node;
        const engine::Node* node = nullptr;
        engine::Affine toPixel;
        const engine::Image* image = nullptr;
        const engine::Text* text = nullptr;
        const engine::ParticleEffect* effect = nullptr;
        Look look;
        std::size_t unclip = 0;  // Clip: the index of its Unclip
        std::uint64_t hash = 0;    // of what this entry draws
        std::uint64_t prefix = 0;  // of what the entries up to this one draw
        int depth = 0;             // clips open around it
        SDL_Rect bounds{};       // where it draws, in output pixels (texts: widened to what they drew)
        bool fallback = false;    // drawn from a fallback bitmap: drawn again when the list is next drawn
        bool fallbackMoves = false;  // one of its fallback bitmaps is not merely waiting for the worker's bitmap
        bool changed = false;    // differs from the last frame's list
        SDL_Texture* spriteShown = nullptr;  // the bitmaps it shows (identity only)
        SDL_Texture* textShown = nullptr;
        SDL_Rect occluder{};  // output pixels its last drawing made opaque throughout (none: empty)
    };
    // A part of the output to draw again, and the first entry of this frame's list to draw there.
    struct DamageRect {
        SDL_Rect rect{};
        std::size_t first = 0;
    };
    // The parts of the output to draw again, largest first: where the entries that differ from the
    // last frame's, or that it lacks or had besides, drew and draw, in a few rectangles (changes far
    // apart, as the bonus ship flying while a panel opens, are drawn apart rather than everything
    // between them). False when there is no last frame.
    bool findDamage(std::vector<DamageRect>& regions);
    // Draws entries [begin, end) within region; true when a changed text drew outside the
    // frame's region.
    bool drawRange(std::size_t begin, std::size_t end, const SDL_Rect& region, bool part);
    // How many entries from the first the underlay holds for this frame (0: none). The underlay is
    // the frame drawn up to the first changed entry, kept while that part holds still, so a moving
    // thing on top (the wheel) costs a copy of what lies under it rather than drawing it again.
    std::size_t underlayFor(std::size_t first, const SDL_Rect& region);
    // Draws the region as far as the underlay holds: what it lacks of the region is drawn into
    // the output and kept, the rest put back from it; false on failure.
    bool fillUnderlay(const SDL_Rect& region);
    // Starts the caches' frame with the textures on screen marked used in it, so they keep them.
    void keepShown();
    // Lets go of what the underlay holds beyond what the frames since the last trim put back.
    void trimUnderlay();
    void releaseUnderlay();
    // Trims the caches as at rest, sparing what the last `sparedFrames` frames used.
    void trimCaches(std::uint64_t sparedFrames);
    void widen(SDL_Rect& bounds, const engine::Affine& toPixel, const LocalRect& rect) const;
    void listNode(const engine::Node& node, const engine::Affine& parentWorld);
    void prefetchNode(const engine::PrefabNode& node, engine::Vec2 scale, float viewScale, const SpriteChoices& choices);
    // Renders prefetched texts until the time is spent.
    void renderPrefetchedTexts(double seconds);
    // What fitting a text in rect and rendering it at rs texels per local unit takes.
    static TextJob textJob(const engine::Text& text, const LocalRect& rect, float rs);
    // The fit rule's choice for it.
    const engine::FittedText& fit(const TextJob& job);
    void hashDraw(Draw& d);
    void drawImage(const engine::Node& node, const engine::Image& image, const engine::Affine& toPixel, Look look);
    void blitCentred(const SpriteTexture& sprite, engine::Vec2 centre, Uint8 alpha);
    void drawFilled(const engine::Image& image, const engine::Affine& toPixel, const LocalRect& rect,
                    const SpriteTexture& sprite, SDL_Color color);
    void drawMesh(const engine::Image& image, const engine::Affine& toPixel, const SpriteTexture& sprite, Look look);
    void drawText(const engine::Node& node, const engine::Text& text, const engine::Affine& toPixel, bool caret);
    // The bitmap a node's text drawn `drawn` pixels per local unit is drawn from: rs texels per
    // unit; `scaling` while its drawn size changes (or it first shows scaled).
    struct TextBitmap {
        float rs = 1;
        bool scaling = false;
        bool fallback = false;  // not the bitmap it gets at rest
    };
    TextBitmap textBitmap(const engine::Node& node, float drawn);
    // The text being drawn is not drawn as it is at rest: the frame is drawn again.
    void markTextFallback();
    // Takes in the worker's finished texts.
    void adoptMadeTexts();
    // Whether a text's fit and bitmap are made.
    bool textMade(const TextJob& job);
    // Asks the worker for the texts the frame will draw from entry `from` in region (a part of the
    // output, or all of it) that are not made yet: they are made while the frame draws what lies
    // before them.
    void askForTexts(std::size_t from, const SDL_Rect& region, bool part);
    void drawParticles(const engine::ParticleEffect& effect, const engine::Affine& toPixel);
    bool pushClip(const engine::Node& node, const engine::Affine& toPixel);
    void popClip();

    SDL_Renderer* renderer_;
    FontLibrary fonts_;
    SpriteCache sprites_;
    TextCache texts_;
    SoftwareCanvas pixels_;
    TextFitter fitter_{fonts_};
    TextWorker textWorker_{fonts_};
    std::vector<DrawnText>* textReport_ = nullptr;
    std::optional<std::pair<SDL_Color, SDL_Color>> bars_;
    engine::Affine worldToPixel_;
    float viewScale_ = 1;
    const engine::Node* caretText_ = nullptr;
    bool caretOn_ = false;
    std::vector<SDL_Rect> clips_;
    std::vector<Draw> draws_, drawn_;  // this frame's list, and the last rendered one
    Draw* current_ = nullptr;          // the entry being rendered
    SDL_Rect frameDamage_{};           // the region of the frame being rendered
    std::vector<SDL_Rect> drawnDamage_;  // see drawnDamage()
    std::vector<DamageRect> damage_;         // render()'s scratch
    std::uint64_t adoptionsSeen_ = 0;     // the sprite worker's bitmaps taken in by the last frame's list
    static constexpr std::size_t kMaxDamageRects = 4;
    int depth_ = 0;
    std::unique_ptr<PixelLayer> underlay_;  // a layer of pixels_
    std::size_t underlayCount_ = 0, candidateCount_ = 0;
    SDL_Rect underlayValid_{};  // the part of the output the underlay holds
    SDL_Rect underlayUsed_{};   // the part of it frames put back since the last trim
    static constexpr std::uint64_t kUnderlayTrimFrames = 120;
    std::uint64_t framesToUnderlayTrim_ = kUnderlayTrimFrames;
    std::uint64_t underlayPrefix_ = 0, candidatePrefix_ = 0;
    static constexpr std::size_t kUnderlayMinimum = 8;  // fewer entries below the changes are drawn anew
    // Budgets in screens' worth of texels; texts take half a screen's.
    static constexpr std::size_t kSpriteScreens = 4;
    static constexpr std::size_t kSpriteFloor = 12u << 20, kTextFloor = 2u << 20;
    // While the picture never comes to rest, what has not been drawn for this many frames is
    // trimmed as at rest, once every so many frames.
    static constexpr std::uint64_t kStaleFrames = 120, kStaleCheckFrames = 60;
    std::uint64_t framesToStaleCheck_ = kStaleCheckFrames;
    static constexpr std::size_t kRestSpriteScreens = 2;
    static constexpr int kOwnMapping = 64 << 10;  // allocations this large and larger are mapped alone
    std::size_t screenBytes_ = 0;
    bool software_ = false;
    bool deferring_ = false;  // the window's loop draws: see deferLargeBitmaps
    FrameHash hash_;
    SDL_Rect canvas_{};
    std::set<std::string> warnedMeshes_;
    struct PendingText {
        std::shared_ptr<const engine::Component> widget;  // keeps the layout's text alive
        LocalRect rect;
        float rs = 1;
    };
    std::deque<PendingText> pendingTexts_;
    engine::FittedText scrolled_;            // fit()'s answer for a scrolling line
    // The size each text on screen was last drawn at, and the bitmap scale it was drawn from.
    struct TextScale {
        float drawn = -1, rs = 0;
        bool scaling = false;
        std::uint64_t frame = 0;  // the list it was drawn in
    };
    std::unordered_map<const engine::Node*, TextScale> textScales_;
    std::uint64_t listed_ = 0;  // frames listed
    bool textFallbacks_ = false;  // the last frame drew a text from a bitmap of another size
    static constexpr double kTextPrefetchSeconds = 0.002;  // a frame's share
    static constexpr double kTextWaitSeconds = 0.1;        // for the worker, before a text is made here
    std::unordered_set<SDL_Texture*> shown_;  // keepShown's scratch
};

}  // namespace backend
