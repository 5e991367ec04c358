/*
 * Judges a drawn screen by walking the reported texts once and collecting problems as lines of
 * text. Each text is mapped to its canvas rect, dropped if clipped away, hidden or without visible
 * ink, and otherwise measured for contrast. The texts that remain are then compared in pairs for
 * overlap. Covered controls are listed before the texts' problems, missing sprites after them.
 */
#include "app/review/ScreenReview.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "app/review/CanvasBox.h"
#include "app/review/CoveredControls.h"
#include "app/review/TextContrast.h"
#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace app::review {
namespace {

constexpr float kTouch = 2;  // canvas pixels two texts' blocks may share before they run into each other

// Holds a pointer into the caller's list of texts, so it is good only while that list stands
// unchanged. `raster` is the text's whole box after clipping, `block` the part its lines take up.
struct Shown {
    const backend::DrawnText* text;
    Box raster, block;
    const engine::Node* panel;
};

// Whether something drawn after the text takes the pointer at its centre: it lies under a dialog
// or a part of one, seen dimmed or not at all.
bool hidden(engine::Scene& scene, const engine::Node& text, const Box& box, const std::map<const engine::Node*, int>& order) {
    const auto hits = scene.input().raycastAll({(box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2});
    if (hits.empty()) return false;
    const engine::Node* top = hits.front();
    // A hit on the text's own node or an ancestor, such as the button that carries the label, does
    // not hide it; nor does a hit on one of its descendants, checked next.
    for (const engine::Node* n = &text; n; n = n->parent())
        if (n == top) return false;
    for (const engine::Node* n = top; n; n = n->parent())
        if (n == &text) return false;
    // With the text at 5 and the front hit at 9 the text is hidden; with the hit at 3 it is not. A
    // node without a place in the order hides nothing.
    const auto t = order.find(&text), h = order.find(top);
    return t != order.end() && h != order.end() && h->second > t->second;
}

// Numbers the nodes depth first, parents before children: the root gets 0, its first child 1, and
// that child's whole subtree comes before the next sibling.
void drawOrder(const engine::Node& n, std::map<const engine::Node*, int>& order) {
    order.emplace(&n, int(order.size()));
    for (std::size_t i = 0; i < n.childCount(); ++i) drawOrder(*n.child(i), order);
}

std::string ratioText(double r) {
    char s[16];
    std::snprintf(s, sizeof s, "%.2f", r);
    return s;
}

void reviewSprites(const engine::Node& n, const std::function<bool(std::string_view)>& exists, nlohmann::json& problems) {
    // An inactive node ends the walk for its whole subtree, so sprites missing there are not
    // reported.
    if (!n.activeInHierarchy()) return;
    if (auto* image = n.getComponent<engine::Image>(); image && image->color.a > 0 && !image->sprite.empty() &&
                                                       !exists(image->sprite))
        problems.push_back("missing sprite " + image->sprite + " in " + n.path());
    for (std::size_t i = 0; i < n.childCount(); ++i) reviewSprites(*n.child(i), exists, problems);
}

}  // namespace

nlohmann::json reviewScreen(engine::Scene& scene, const std::vector<backend::DrawnText>& texts, const Frame& shown,
                            const Frame& bare, const std::function<bool(std::string_view)>& spriteExists) {
    nlohmann::json problems = nlohmann::json::array(), contrast = nlohmann::json::array();
    for (const auto& line : coveredControls(scene)) problems.push_back(line);

    std::map<const engine::Node*, int> order;
    drawOrder(*scene.root(), order);
    std::vector<Shown> visible;
    for (const auto& t : texts) {
        const Box raster = canvasBox(scene, *t.node, t.left, t.bottom, t.boxWidth, t.boxHeight);
        const auto* text = t.node->getComponent<engine::Text>();
        if (!text || raster.emptyBelow(0) || hidden(scene, *t.node, raster, order)) continue;
        const auto seen = textContrast(shown, bare, raster);
        if (!seen) continue;  // nothing of it shows
        // Canvas pixels per unit of the node. An unclipped box 40 units high drawn over 80 pixels
        // gives 2, so a text of size 14 counts as 28 pixels and needs 3:1 rather than 4.5:1.
        const float scale = raster.height() / std::max(t.boxHeight, 1e-3f);
        const float pixels = t.size * scale;
        const double needs = requiredContrast(pixels);
        contrast.push_back({{"node", t.node->path()}, {"text", text->text}, {"px", std::lround(pixels)},
                            {"ratio", std::round(seen->ratio * 100) / 100}});
        // The unrounded ratio is compared: 4.496 is listed as 4.5 and still reported against 4.5.
        if (seen->ratio < needs)
            problems.push_back("text of " + t.node->path() + " (\"" + text->text + "\", " + std::to_string(std::lround(pixels)) +
                               " px) has contrast " + ratioText(seen->ratio) + ":1, needs " + ratioText(needs) + ":1");
        if (t.ellipsized) problems.push_back("text of " + t.node->path() + " is cut short: \"" + text->text + "\"");
        const Box block{raster.x0, raster.y0, raster.x0 + t.width * scale, raster.y0 + t.height * scale};
        visible.push_back({&t, raster, intersect(block, raster), panelOf(t.node)});
    }
    for (std::size_t i = 0; i < visible.size(); ++i)
        for (std::size_t j = i + 1; j < visible.size(); ++j) {
            const Shown &a = visible[i], &b = visible[j];
            // Texts of different panels may lie over each other, and one node's own entries are
            // not held against each other.
            if (a.panel != b.panel || a.text->node == b.text->node) continue;
            // The shared area must exceed kTouch both ways: an overlap of 30 by 2 pixels passes,
            // 30 by 3 is reported.
            if (!intersect(a.block, b.block).emptyBelow(kTouch))
                problems.push_back("texts run into each other: " + a.text->node->path() + " " + boxText(a.block) + " and " +
                                   b.text->node->path() + " " + boxText(b.block));
        }
    reviewSprites(*scene.root(), spriteExists, problems);
    return {{"contrast", contrast}, {"problems", problems}};
}

}  // namespace app::review
