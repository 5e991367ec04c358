#pragma once
#include <memory>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Image;
class Text;
struct PrefabNode;

// A text or an image a layout draws at rest, found before it is first shown so its bitmaps can be
// made ahead: with the scale its node and the node's parents give it.
struct LayoutDraw {
    const PrefabNode* node = nullptr;
    Vec2 scale{1, 1};
    std::shared_ptr<const Text> text;  // kept alive while it waits to be made
    const Image* image = nullptr;      // a sprite or plain rect (meshes are made as they draw)
};

// A layout's texts with something to show and its images, in draw order; turned nodes and what
// lies below them are left out (their bitmaps are made once they hold still).
std::vector<LayoutDraw> layoutDraws(const PrefabNode& layout);

}  // namespace engine
