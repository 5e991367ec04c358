/*
 * Plays a running game by stepping its frames and sending pointer events, and reads the scene to
 * tell what a player could press. Paths are looked up below "UIManager/". The queries hold the
 * world lock across find(), which takes it again, so the mutex has to allow repeated locking by
 * one thread.
 */
#include "sim/GameDriver.h"

#include <algorithm>
#include <string>

#include "engine/App.h"
#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/WallClock.h"
#include "engine/WorldLock.h"
#include "frame/UIManager.h"
#include "game/UIMain.h"

namespace sim {

// The last frame is cut to what remains: 0.5 s at 0.2 runs 0.2, 0.2 and 0.1. The 1e-9 limit keeps
// a rounding remainder from costing an extra frame. `step` must be above zero, or the loop would
// not end.
void GameDriver::tick(double seconds, double step) {
    while (seconds > 1e-9) {
        const double dt = std::min(step, seconds);
        app_.tick(static_cast<float>(dt));
        ++frames_;
        engine::WallClock::advance(dt);
        app_.settle();
        seconds -= dt;
        time_ += dt;
    }
}

// A hidden node returns before the counters, so it is neither a tap nor a missed one.
bool GameDriver::tap(engine::Node& node) {
    engine::WorldLock lock(engine::worldMutex());
    if (!node.activeInHierarchy()) return false;
    ++taps_;
    const engine::Vec2 at = app_.scene().canvasCentreOf(node);
    app_.scene().input().pointerDown(0, at);
    const engine::HitReport report = app_.scene().input().pointerUp(0, at);
    // Climbs from the node to its ancestors; a click taken by any other node, even a child, counts
    // as missed.
    for (const engine::Node* n = &node; report.clicked && n; n = n->parent())
        if (n == report.handler) return true;
    ++missedTaps_;
    return false;
}

bool GameDriver::tap(std::string_view path) {
    engine::Node* node = find(path);
    return node && tap(*node);
}

bool GameDriver::type(std::string_view path, std::string_view text) {
    const auto answer = app_.console().execute("type UIManager/" + std::string(path) + " " + std::string(text));
    return answer.value("ok", false);
}

engine::Node* GameDriver::find(std::string_view path) const {
    engine::WorldLock lock(engine::worldMutex());
    return app_.scene().find("UIManager/" + std::string(path));
}

bool GameDriver::shown(std::string_view path) const {
    engine::WorldLock lock(engine::worldMutex());
    const engine::Node* node = find(path);
    return node && node->activeInHierarchy();
}

bool GameDriver::pressable(std::string_view path) const {
    engine::WorldLock lock(engine::worldMutex());
    const engine::Node* node = find(path);
    const auto* button = node ? node->getComponent<engine::Button>() : nullptr;
    return button && button->interactable && node->activeInHierarchy();
}

bool GameDriver::takesTaps(std::string_view path) const {
    engine::WorldLock lock(engine::worldMutex());
    const engine::Node* node = find(path);
    const auto* image = node ? node->getComponent<engine::Image>() : nullptr;
    return image && image->raycastTarget && node->activeInHierarchy();
}

bool GameDriver::inTheClear(std::string_view path) const {
    engine::WorldLock lock(engine::worldMutex());
    const engine::Node* node = find(path);
    if (!node || !node->activeInHierarchy()) return false;
    engine::Scene& scene = app_.scene();
    // Climbs the other way from tap(): from the front-most hit up to the node, so a hit on its
    // child counts.
    for (const engine::Node* n = scene.input().raycastFirstWorld(scene.canvasToWorld(scene.canvasCentreOf(*node))); n;
         n = n->parent())
        if (n == node) return true;
    return false;
}

UIMain* GameDriver::board() const {
    const UIManager* manager = UIManager::Instance();
    return manager ? manager->uiMain : nullptr;
}

}  // namespace sim
