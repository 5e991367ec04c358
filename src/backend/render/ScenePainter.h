#pragma once
#include <SDL.h>

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "backend/render/Quad.h"
#include "engine/DrawList.h"

namespace engine {
class Image;
}

namespace backend {

class SoftwareCanvas;
class SpriteCache;
class TextCache;
class TextScheduler;
struct EntryState;
struct FrameEntry;
struct FrameList;
struct SpriteTexture;

// One text of the draw list as drawn: its extent in its node's units (the block of its lines at the
// size the fit rule chose), where its bitmap went and the size it was drawn at, for the layout review.
struct DrawnText {
    const engine::Node* node = nullptr;
    float width = 0, height = 0;
    bool ellipsized = false;
    float left = 0, bottom = 0, boxWidth = 0, boxHeight = 0;  // the bitmap's rect, node units
    float size = 0;                                           // the font's size, node units
};

// Paints a frame's list into the renderer: each entry's sprite, text or particles through its
// transform, within the clips open around it. What each drawing shows and leaves (the bitmaps, a
// fallback drawn, where a text reached, what it made opaque) goes into the entry's state; the list
// itself is only read.
class ScenePainter {
public:
    ScenePainter(SDL_Renderer* renderer, SpriteCache& sprites, TextCache& texts, TextScheduler& scheduler, SoftwareCanvas& pixels)
        : renderer_(renderer), sprites_(sprites), texts_(texts), scheduler_(scheduler), pixels_(pixels) {}

    // Starts a frame: its canvas in output pixels, and the output pixels per canvas unit.
    void beginFrame(const SDL_Rect& canvas, float viewScale) { canvas_ = canvas, viewScale_ = viewScale; }
    // Paints entries [begin, end) within rect, a part of the frame's damage `damage` (or, `part`
    // false, the whole output). Under an unchanged opaque picture covering most of the rect (a
    // full-screen background) the entries below it are painted only in the strips it leaves.
    // True when a changed text drew outside the damage.
    bool paint(FrameList& frame, const engine::DrawList& list, std::size_t begin, std::size_t end, const SDL_Rect& rect,
               bool part, const SDL_Rect& damage);
    // Collects every text drawn from here on (null: none).
    void reportTexts(std::vector<DrawnText>* report) { textReport_ = report; }
    // Whether the last frame drew a text from a bitmap of another size.
    bool drewTextFallbacks() const { return textFallbacks_; }
    void clearTextFallbacks() { textFallbacks_ = false; }

private:
    // Paints entries [begin, end) in rect with no occluder considered; true as paint().
    bool paintRange(FrameList& frame, const engine::DrawList& list, std::size_t begin, std::size_t end, const SDL_Rect& rect,
                    bool part, const SDL_Rect& damage);
    void drawImage(const engine::DrawEntry& entry, const engine::Affine& toPixel, EntryState& state);
    void blitCentred(const SpriteTexture& sprite, engine::Vec2 centre, Uint8 alpha);
    void drawFilled(const engine::Image& image, const engine::Affine& toPixel, const LocalRect& rect, const SpriteTexture& sprite,
                    SDL_Color color);
    void drawMesh(const engine::Image& image, const engine::Affine& toPixel, const SpriteTexture& sprite, engine::DrawLook look);
    void drawText(const engine::DrawEntry& entry, const engine::Affine& toPixel, EntryState& state);
    void drawParticles(const engine::DrawEntry& entry, const engine::Affine& toPixel);
    // The text being drawn is not drawn as it is at rest: the frame is drawn again.
    void markTextFallback(EntryState& state);
    bool pushClip(const engine::Node& node, const engine::Affine& toPixel);
    void popClip();

    SDL_Renderer* renderer_;
    SpriteCache& sprites_;
    TextCache& texts_;
    TextScheduler& scheduler_;
    SoftwareCanvas& pixels_;
    SDL_Rect canvas_{};
    float viewScale_ = 1;
    std::vector<SDL_Rect> clips_;
    std::vector<LocalVertex> meshVertices_;  // drawMesh()'s scratch, kept between draws
    std::vector<DrawnText>* textReport_ = nullptr;
    bool textFallbacks_ = false;
    std::set<std::string> warnedMeshes_;
};

}  // namespace backend
