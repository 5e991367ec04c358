#pragma once
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "backend/sdl/FontLibrary.h"
#include "backend/sdl/FrameHash.h"
#include "backend/sdl/Letterbox.h"
#include "backend/sdl/Quad.h"
#include "backend/sdl/SpriteCache.h"
#include "backend/sdl/TextCache.h"
#include "backend/sdl/TextFitter.h"
#include "engine/Math.h"

namespace engine {
class Image;
class Node;
class ParticleEffect;
class Resources;
class Scene;
class Text;
}  // namespace engine

namespace backend {

// One text as drawn: its extent in its node's units (the block of its lines at the size the fit
// rule chose), for the layout review.
struct DrawnText {
    const engine::Node* node = nullptr;
    float width = 0, height = 0;
    bool ellipsized = false;
};

// Draws a scene's tree into a renderer: nodes in draw order (a parent, then its children in sibling
// order), inactive subtrees skipped, clipping nodes clipping their children, the canvas letterboxed
// into the output. A frame is made in two steps, so a window can skip drawing one that would look
// like the last: prepare() lists what is to be drawn and hashes it, render() draws the list.
class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, const engine::Resources& resources);

    // Lists the frame's draws; returns the hash of everything they depend on. The list holds the
    // scene's nodes: render it before the scene changes.
    std::uint64_t prepare(engine::Scene& scene, const Letterbox& box);
    // Clears the output and draws the prepared frame (without presenting it).
    void render();
    // prepare() and render().
    void draw(engine::Scene& scene, const Letterbox& box);
    // Collects every text drawn from here on (null: none).
    void reportTexts(std::vector<DrawnText>* report) { textReport_ = report; }
    // Whether the last frame was drawn with its final rasters; false when some sprite was drawn
    // from a stand-in (it was moving), so drawing the same frame again makes it sharp.
    bool settled() const { return sprites_.standInsThisFrame() == 0; }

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
    };
    void listNode(const engine::Node& node, const engine::Affine& parentWorld);
    void hashDraw(const Draw& d);
    void drawImage(const engine::Node& node, const engine::Image& image, const engine::Affine& toPixel, Look look);
    void blitCentred(const SpriteTexture& sprite, engine::Vec2 centre, Uint8 alpha);
    void drawFilled(const engine::Image& image, const engine::Affine& toPixel, const LocalRect& rect,
                    const SpriteTexture& sprite, SDL_Color color);
    void drawMesh(const engine::Image& image, const engine::Affine& toPixel, const SpriteTexture& sprite, Look look);
    void drawText(const engine::Node& node, const engine::Text& text, const engine::Affine& toPixel, bool caret);
    void drawParticles(const engine::ParticleEffect& effect, const engine::Affine& toPixel);
    bool pushClip(const engine::Node& node, const engine::Affine& toPixel);
    void popClip();

    SDL_Renderer* renderer_;
    FontLibrary fonts_;
    SpriteCache sprites_;
    TextCache texts_;
    TextFitter fitter_{fonts_};
    std::vector<DrawnText>* textReport_ = nullptr;
    engine::Affine worldToPixel_;
    float viewScale_ = 1;
    const engine::Node* caretText_ = nullptr;
    bool caretOn_ = false;
    std::vector<SDL_Rect> clips_;
    std::vector<Draw> draws_;
    FrameHash hash_;
    SDL_Rect canvas_{};
    std::set<std::string> warnedMeshes_;
};

}  // namespace backend
