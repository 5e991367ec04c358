/*
 * Checks a drawn screen for texts larger than their rects and for controls that overlap. Texts
 * come measured from the caller, while controls are gathered by walking the scene from its root
 * and then compared in pairs. Both checks append plain sentences to one list, which is returned
 * with the two counts.
 */
#include "app/LayoutReview.h"

#include <string>

#include "app/review/CanvasBox.h"
#include "app/review/Controls.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace app {
namespace {

constexpr float kSlack = 1;        // units a drawn text may pass its rect by (rounding)
constexpr float kMinOverlap = 2;   // canvas pixels two controls must share on both axes to collide

using review::Box;

// An inactive node ends the walk for its whole subtree.
void collectControls(engine::Scene& scene, engine::Node& n, std::vector<std::pair<const engine::Node*, Box>>& out) {
    if (!n.activeInHierarchy()) return;
    if (review::takesPresses(n)) {
        const Box b = review::canvasBox(scene, n);
        // The box is already clipped, so the centre tested is that of its visible part: 0..100 by
        // 40..80 is pressed at (50, 60). A control covered there by another is left out.
        if (!b.emptyBelow(kMinOverlap) && review::pressedAt(scene, {(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2}) == &n) out.emplace_back(&n, b);
    }
    for (std::size_t i = 0; i < n.childCount(); ++i) collectControls(scene, *n.child(i), out);
}

}  // namespace

nlohmann::json reviewLayout(engine::Scene& scene, const std::vector<backend::DrawnText>& texts) {
    nlohmann::json problems = nlohmann::json::array();
    for (const auto& t : texts) {
        const engine::Vec2 size = t.node->size();
        // With a slack of 1, a width of 101 in a rect of 100 passes and 101.5 is reported.
        if (t.width > size.x + kSlack || t.height > size.y + kSlack)
            problems.push_back("text of " + t.node->path() + " drawn " + std::to_string(int(t.width)) + "x" +
                               std::to_string(int(t.height)) + " in a rect of " + std::to_string(int(size.x)) + "x" +
                               std::to_string(int(size.y)));
    }
    std::vector<std::pair<const engine::Node*, Box>> controls;
    collectControls(scene, *scene.root(), controls);
    // Starting j after i compares each pair once and no control with itself.
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j)
            if (!review::intersect(controls[i].second, controls[j].second).emptyBelow(kMinOverlap))
                problems.push_back("controls overlap: " + controls[i].first->path() + " " + review::boxText(controls[i].second) +
                                   " and " + controls[j].first->path() + " " + review::boxText(controls[j].second));
    return {{"texts", texts.size()}, {"controls", controls.size()}, {"problems", problems}};
}

}  // namespace app
