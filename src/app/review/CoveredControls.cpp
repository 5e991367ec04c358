#include "app/review/CoveredControls.h"

#include <map>
#include <set>

#include "app/review/CanvasBox.h"
#include "app/review/Controls.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace app::review {
namespace {

constexpr int kGrid = 7;           // points a side sampled over a control's rect
constexpr float kInside = 0.9f;    // of the ellipse inscribed in the rect: round buttons' corners are not theirs
constexpr float kMinExtent = 2;    // canvas pixels a clipped rect must keep to be looked at
constexpr int kScreenGrid = 16;    // points a side sampled over the canvas to find dialogs
constexpr float kDialogShare = 0.5f;  // of the canvas a panel that takes presses over it covers as a dialog

bool within(const engine::Node* n, const engine::Node* ancestor) {
    for (; n; n = n->parent())
        if (n == ancestor) return true;
    return false;
}

// Panels (layouts opened under the panel manager) that take the presses over most of the canvas:
// what lies under them is hidden from the player, not covered by mistake.
std::set<const engine::Node*> dialogs(engine::Scene& scene) {
    std::map<const engine::Node*, int> hits;
    for (int i = 0; i < kScreenGrid; ++i)
        for (int j = 0; j < kScreenGrid; ++j) {
            const auto found = scene.input().raycastAll(
                {(float(i) + 0.5f) / kScreenGrid * engine::Scene::kCanvasWidth, (float(j) + 0.5f) / kScreenGrid * engine::Scene::kCanvasHeight});
            if (!found.empty()) ++hits[panelOf(found.front())];
        }
    std::set<const engine::Node*> out;
    for (const auto& [panel, count] : hits)
        if (float(count) >= kDialogShare * kScreenGrid * kScreenGrid) out.insert(panel);
    return out;
}

void review(engine::Scene& scene, engine::Node& n, const std::set<const engine::Node*>& dialogs, std::vector<std::string>& out) {
    if (!n.activeInHierarchy()) return;
    if (takesPresses(n)) {
        const Box b = canvasBox(scene, n);
        if (!b.emptyBelow(kMinExtent)) {
            // Reached somewhere and covered elsewhere; or reached nowhere, all of it under other
            // controls (not under a dialog, which hides it from the player too).
            bool reached = false, underBackdrop = false;
            const engine::Node* cover = nullptr;
            engine::Vec2 where;
            for (int i = 0; i < kGrid; ++i)
                for (int j = 0; j < kGrid; ++j) {
                    const float u = (float(i) + 0.5f) / kGrid * 2 - 1, v = (float(j) + 0.5f) / kGrid * 2 - 1;
                    if (u * u + v * v > kInside * kInside) continue;
                    const engine::Vec2 p{(b.x0 + b.x1) / 2 + u * b.width() / 2, (b.y0 + b.y1) / 2 + v * b.height() / 2};
                    const engine::Node* hit = pressedAt(scene, p);
                    if (within(hit, &n)) reached = true;
                    else if (!hit || within(&n, hit) || !takesPresses(*hit)) underBackdrop = true;
                    else if (!cover) cover = hit, where = p;
                }
            if (cover && (reached || (!underBackdrop && !dialogs.count(panelOf(cover)))))
                out.push_back("control " + n.path() + " " + boxText(b) + " is covered by " + cover->path() + " at " +
                              std::to_string(int(where.x)) + "," + std::to_string(int(where.y)));
        }
    }
    for (std::size_t i = 0; i < n.childCount(); ++i) review(scene, *n.child(i), dialogs, out);
}

}  // namespace

std::vector<std::string> coveredControls(engine::Scene& scene) {
    std::vector<std::string> out;
    review(scene, *scene.root(), dialogs(scene), out);
    return out;
}

}  // namespace app::review
