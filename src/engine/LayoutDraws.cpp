/*
 * Walks a prefab tree depth first, parents before children, and records texts and images with the
 * product of the scales above them.
 */
#include "engine/LayoutDraws.h"

#include "engine/Graphic.h"
#include "engine/Prefab.h"

namespace engine {
namespace {

void collect(const PrefabNode& node, Vec2 scale, std::vector<LayoutDraw>& out) {
    // The scale is a by-value copy, so siblings each start from their parent's: a 0.5 node under a
    // 2 parent records 1.
    scale = {scale.x * node.scale.x, scale.y * node.scale.y};
    if (node.rotation != 0) return;
    for (const auto& widget : node.widgets) {
        if (auto text = std::dynamic_pointer_cast<const Text>(widget); text && text->color.a > 0 && !text->text.empty())
            out.push_back({&node, scale, std::move(text), nullptr});
        if (const auto* image = dynamic_cast<const Image*>(widget.get()); image && image->meshVertices.empty())
            out.push_back({&node, scale, nullptr, image});
    }
    for (const auto& child : node.children) collect(child, scale, out);
}

}  // namespace

std::vector<LayoutDraw> layoutDraws(const PrefabNode& layout) {
    std::vector<LayoutDraw> out;
    collect(layout, {1, 1}, out);
    return out;
}

}  // namespace engine
