#include "GameScript.h"

#include <cctype>
#include <cmath>
#include <limits>

#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/WorldLock.h"

namespace benchscript {

std::vector<Step> toStartScreen() {
    // No interstitial ads: one would cover the screen the benchmark is about.
    return {{0, "sdk fill interstitial 0"}, {6.0, "click UIManager/UINotice/BG/btnOk"}, {1.0, ""}};
}

std::vector<Step> toBoard() {
    return {{0, "click UIManager/UILogin/Bottom/BtnPlay"},
            {2.0, "click UIManager/UISignIn/BtnGet", true},
            {1.0, "click UIManager/UISignIn/btnClose", true},
            {1.0, ""}};
}

std::vector<Step> toWheel() {
    // Spins are free while the player has some, so a spin turns at once instead of showing an ad.
    return {{0, "set truntableTimes 1000"}, {0, "open UITurntable"}, {1.0, ""}};
}

bool run(engine::App& app, const Step& step, std::string& why) {
    if (step.command.empty()) return true;
    const auto answer = app.console().execute(step.command);
    // A click that lands on something else (a pop-up over the button) is no click.
    const bool clicked = step.command.rfind("click ", 0) != 0 || answer.value("clicked", false);
    if ((answer.value("ok", false) && clicked) || step.optional) return true;
    why = step.command + ": " + (answer.contains("error") ? answer["error"].get<std::string>() : "landed on " + answer.value("hit", std::string("nothing")));
    return false;
}

bool shown(engine::App& app, const std::string& path) {
    engine::WorldLock lock(engine::worldMutex());
    const engine::Node* n = app.scene().find(path);
    return n && n->activeInHierarchy();
}

std::vector<int> boardValues(engine::App& app) {
    const auto answer = app.console().execute("board");
    std::vector<int> values;
    if (!answer.value("ok", false)) return values;
    for (const auto& row : answer["board"])
        for (const auto& card : row) values.push_back(card.is_object() ? card.value("size", 0) : 0);  // null: a gap mid-move
    return values;
}

bool openPanel(engine::App& app, const std::string& name) {
    return app.console().execute("open " + name).value("opened", false) && shown(app, "UIManager/" + name);
}

std::string closerOf(engine::App& app, const std::string& name) {
    engine::WorldLock lock(engine::worldMutex());
    const engine::Node* panel = app.scene().find("UIManager/" + name);
    // A panel's way out, in the order a player looks for one: its close button, a prize's
    // plain collect (no advertisement), a finished round's restart.
    for (const char* wanted : {"btnclose", "btncollect", "btnrestart"}) {
        std::vector<const engine::Node*> stack;
        if (panel) stack.push_back(panel);
        while (!stack.empty()) {
            const engine::Node* n = stack.back();
            stack.pop_back();
            std::string lower = n->name();
            for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
            if (lower == wanted && n->activeInHierarchy()) return n->path();
            for (std::size_t i = n->childCount(); i-- > 0;) stack.push_back(n->child(i));
        }
    }
    return {};
}

bool closePanel(engine::App& app, const std::string& name) {
    const std::string path = closerOf(app, name);
    if (path.empty()) return false;
    const auto answer = app.console().execute("click " + path);
    if (!answer.value("clicked", false)) engine::Log::warning("bench: click " + path + ": " + answer.dump());
    return answer.value("clicked", false);
}

float wheelTurn(engine::App& app) {
    engine::WorldLock lock(engine::worldMutex());
    const engine::Node* n = app.scene().find(kWheelPath);
    return n && n->activeInHierarchy() ? n->rotation() : std::numeric_limits<float>::quiet_NaN();
}

}  // namespace benchscript
