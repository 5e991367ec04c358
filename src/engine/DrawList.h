#pragma once
#include <cstddef>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Math.h"

namespace engine {

class Image;
class Node;
class ParticleEffect;
class Scene;
class Text;

// How the controls on a node make what it draws look: greyed while none takes input (or an image
// the game greys), darker while a button is held down.
struct DrawLook {
    static constexpr float kPressedShade = 0.82f;
    static constexpr float kDisabledShade = 0.92f;

    bool grey = false;
    float shade = 1;  // multiplies the colour

    Color shaded(Color c) const { return {c.r * shade, c.g * shade, c.b * shade, c.a}; }
    static Color greyed(Color c) {
        const float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
        return {l, l, l, c.a};
    }
    // A colour the look applies to whole (a mesh's vertices).
    Color apply(Color c) const { return grey ? greyed(c) : shaded(c); }
};

// One thing drawn (a node's image, text or particles, in that order), or the start or end of a
// subtree its node clips.
struct DrawEntry {
    enum class Kind { Image, Text, Particles, Clip, Unclip };
    static constexpr int kKinds = 5;

    Kind kind = Kind::Image;
    const Node* node = nullptr;
    Affine world;            // the node's world transform
    int depth = 0;           // clips open around it
    std::size_t unclip = 0;  // Clip: the index of its Unclip
    DrawLook look;
    // Image: its colour with the look applied (a sprite is greyed in its bitmap, a plain rect
    // here); Text and Particles: their colour.
    Color color;
    const Image* image = nullptr;
    const Text* text = nullptr;
    const ParticleEffect* effect = nullptr;  // only while it plays: between bursts it draws nothing
    bool caret = false;                      // Text: the focused input's, which draws the caret
    bool caretShown = false;                 // the caret's blink is on
};

// What a frame of the scene draws, in order: nodes in draw order (a parent, then its children in
// sibling order), inactive subtrees skipped, each control's look already applied. Every backend
// paints this list; the console and the layout review read it too.
class DrawList {
public:
    void build(Scene& scene);
    const std::vector<DrawEntry>& entries() const { return entries_; }
    // The focused input's text node (null: none), and whether its caret shows in this frame.
    const Node* caretText() const { return caretText_; }
    bool caretOn() const { return caretOn_; }
    // The entries of `below` and its subtree, as the console prints them.
    nlohmann::json toJson(const Node& below) const;

private:
    void add(const Node& node, const Affine& parentWorld);

    std::vector<DrawEntry> entries_;
    const Node* caretText_ = nullptr;
    bool caretOn_ = false;
    int depth_ = 0;
};

}  // namespace engine
