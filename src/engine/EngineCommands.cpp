/*
 * Registers the console commands that drive and inspect a running app. Pointer commands turn a
 * node path or coordinates into a canvas point and send it through the scene's Input, so
 * overlapping nodes, focus and drag rules apply as they do to a real finger. Their answers come
 * from HitReport through report(). Bad arguments and unknown paths are thrown as ConsoleError. The
 * handlers hold references to app and console, which must outlive the registrations.
 */
#include <cmath>

#include "engine/App.h"
#include "engine/DrawList.h"
#include "engine/Dump.h"
#include "engine/InputField.h"
#include "engine/Log.h"
#include "engine/WorldLock.h"

namespace engine {
namespace {

// Argument 0 is the command's own name, so callers pass 1 for the first real argument. The result
// is never null.
Node* nodeAt(App& app, const ConsoleArgs& a, std::size_t i) {
    if (i >= a.size()) throw ConsoleError("missing node path");
    Node* n = app.scene().find(a[i]);
    if (!n) throw ConsoleError("no node at " + a[i]);
    return n;
}

nlohmann::json report(const HitReport& r, const Node* target) {
    nlohmann::json j;
    j["hit"] = r.hit ? nlohmann::json(r.hit->path()) : nlohmann::json(nullptr);
    j["handler"] = r.handler ? nlohmann::json(r.handler->path()) : nlohmann::json(nullptr);
    j["clicked"] = r.clicked;
    if (target) {
        bool reached = false;
        // Climbs from the target to the root, so a handler on the target or on an ancestor counts
        // as reached. One on a child or an overlapping node doesn't, nor does a missing handler.
        for (const Node* n = target; n && !reached; n = n->parent()) reached = n == r.handler;
        j["onTarget"] = reached;
    }
    return j;
}

}  // namespace

void registerEngineCommands(Console& console, App& app) {
    console.add("tick", "tick SECONDS [STEP]", [&app](const ConsoleArgs& a) {
        const double seconds = a.number(1);
        const double step = a.size() > 2 ? a.number(2) : 1.0 / 60.0;
        // Checked before the division below, which needs a positive step.
        if (seconds < 0 || step <= 0) throw ConsoleError("SECONDS must be >= 0 and STEP > 0");
        if (seconds / step > 10'000'000) throw ConsoleError("too many frames");
        // The small subtraction keeps rounding noise in the quotient from adding a frame:
        // 6.0000000001 still gives 6. Zero seconds gives no frames.
        const auto frames = static_cast<long long>(std::ceil(seconds / step - 1e-9));
        double left = seconds;
        for (long long i = 0; i < frames; ++i) {
            // The last frame takes just what is left: 0.25 s at a step of 0.1 runs 0.1, 0.1 and
            // 0.05.
            const double dt = std::min(step, left);
            app.tick(float(dt));
            app.settle();
            left -= dt;
        }
        // The command is registered as unlocked, so it takes the world lock itself to read the
        // scene's time.
        WorldLock lock(worldMutex());
        return nlohmann::json{{"frames", frames}, {"time", app.scene().time()}};
    }, /*unlocked=*/true);
    console.add("click", "click PATH", [&app](const ConsoleArgs& a) {
        Node* n = nodeAt(app, a, 1);
        const Vec2 at = app.scene().canvasCentreOf(*n);
        // Press and release share one point, so no drag can start between them. If something
        // covers the node's centre, that receives the press instead, and onTarget shows it.
        app.scene().input().pointerDown(0, at);
        return report(app.scene().input().pointerUp(0, at), n);
    });
    console.add("down", "down PATH", [&app](const ConsoleArgs& a) {
        Node* n = nodeAt(app, a, 1);
        return report(app.scene().input().pointerDown(0, app.scene().canvasCentreOf(*n)), n);
    });
    // The click needs the release to find the same handler as the press, so an up on a different
    // control than the earlier down reports clicked as false.
    console.add("up", "up PATH", [&app](const ConsoleArgs& a) {
        Node* n = nodeAt(app, a, 1);
        return report(app.scene().input().pointerUp(0, app.scene().canvasCentreOf(*n)), n);
    });
    console.add("tap", "tap X Y", [&app](const ConsoleArgs& a) {
        const Vec2 at{float(a.number(1)), float(a.number(2))};
        app.scene().input().pointerDown(0, at);
        return report(app.scene().input().pointerUp(0, at), nullptr);
    });
    console.add("drag", "drag PATH DX DY", [&app](const ConsoleArgs& a) {
        // A finger's drag from the node's centre, in ten frames of 1/60 s, then let go.
        Node* n = nodeAt(app, a, 1);
        const Vec2 from = app.scene().canvasCentreOf(*n), by{float(a.number(2)), float(a.number(3))};
        Input& input = app.scene().input();
        const HitReport down = input.pointerDown(0, from);
        constexpr int kSteps = 10;
        for (int i = 1; i <= kSteps; ++i) {
            input.pointerMove(0, {from.x + by.x * float(i) / kSteps, from.y + by.y * float(i) / kSteps});
            // A frame after each move lets per-frame code see every intermediate position, not
            // just the final one.
            app.tick(1.f / 60.f);
        }
        // hit, handler and onTarget describe the release point, so a node that stays put while the
        // finger leaves it can report onTarget as false.
        auto j = report(input.pointerUp(0, {from.x + by.x, from.y + by.y}), n);
        j["pressed"] = down.handler ? nlohmann::json(down.handler->path()) : nlohmann::json(nullptr);
        return j;
    });
    console.add("wheel", "wheel X Y NOTCHES", [&app](const ConsoleArgs& a) {
        const HitReport r = app.scene().input().wheel({float(a.number(1)), float(a.number(2))}, {0, float(a.number(3))});
        return report(r, nullptr);
    });
    console.add("type", "type PATH TEXT", [&app](const ConsoleArgs& a) {
        Node* n = nodeAt(app, a, 1);
        auto* field = n->getComponent<InputField>();
        if (!field) throw ConsoleError(a[1] + " is not a text input");
        // Taking focus first ends the edit of another focused field, which fires its onEndEdit.
        // The text returned is what the field kept after its filter and limit.
        app.scene().input().focus(field);
        field->type(a.rest(2));
        return nlohmann::json{{"text", field->text()}};
    });
    console.add("key", "key back", [&app](const ConsoleArgs& a) {
        if (a.size() < 2 || a[1] != "back") throw ConsoleError("only the back key is known");
        app.scene().input().keyDown(Key::Back);
        // The frame has to run between press and release, so that game code polling the key finds
        // it held.
        app.tick(1.f / 60.f);
        app.scene().input().keyUp(Key::Back);
        return nlohmann::json::object();
    });
    console.add("dump", "dump [PATH] [DEPTH]", [&app](const ConsoleArgs& a) {
        const Node* n = a.size() > 1 ? nodeAt(app, a, 1) : app.scene().root();
        const int depth = a.size() > 2 ? a.integer(2) : 2;
        return nlohmann::json{{"node", dumpNode(*n, std::max(0, depth))}};
    });
    console.add("drawlist", "drawlist [PATH]", [&app](const ConsoleArgs& a) {
        const Node* n = a.size() > 1 ? nodeAt(app, a, 1) : app.scene().root();
        DrawList list;
        // Built from the whole scene even when PATH is given; the node matters only when the JSON
        // is written.
        list.build(app.scene());
        return nlohmann::json{{"drawlist", list.toJson(*n)}};
    });
    console.add("log", "log", [](const ConsoleArgs&) {
        auto lines = nlohmann::json::array();
        for (const auto& l : Log::takeNew()) lines.push_back({{"level", toString(l.level)}, {"text", l.text}});
        return nlohmann::json{{"lines", lines}};
    });
    console.add("spawn", "spawn PREFAB [PARENT]", [&app](const ConsoleArgs& a) {
        if (a.size() < 2) throw ConsoleError("missing layout path");
        // Resolved before anything is instantiated, so a wrong PARENT path fails without leaving a
        // new node behind.
        Node* parent = a.size() > 2 ? nodeAt(app, a, 2) : nullptr;
        Node* made = app.scene().instantiate(a[1], parent);
        if (!made) throw ConsoleError("cannot build " + a[1] + " (see log)");
        return nlohmann::json{{"path", made->path()}};
    });
    console.add("help", "help", [&console](const ConsoleArgs&) {
        auto list = nlohmann::json::array();
        // Read when the command runs, so commands registered later are listed too.
        for (const auto& [name, usage] : console.usages()) list.push_back(usage);
        return nlohmann::json{{"commands", list}};
    });
    console.add("quit", "quit", [&app](const ConsoleArgs&) {
        app.platform().quit();
        return nlohmann::json::object();
    });
}

}  // namespace engine
