/*
 * Makes the frame's components known to the engine under text names and adds a console command
 * that opens a panel.
 */
#include "frame/FrameRegistration.h"

#include "engine/App.h"
#include "frame/AudioController.h"
#include "frame/ObjectPool.h"
#include "frame/PointerEventListener.h"
#include "frame/UIManager.h"
#include "frame/UITips.h"

void registerFrameComponents(engine::ComponentRegistry& registry) {
    registry.add<UIManager>("UIManager");
    registry.add<UITips>("UITips");
    registry.add<AudioController>("AudioController");
    registry.add<ObjectPool>("ObjectPool");
    registry.add<PointerEventListener>("PointerEventListener");
}

void registerFrameCommands(engine::Console& console, engine::App&) {
    console.add("open", "open NAME  (opens the panel Prefabs/UI/NAME through the panel manager)",
                [](const engine::ConsoleArgs& args) -> nlohmann::json {
                    // The panel name is read from args[1], so fewer than two entries is an error.
                    if (args.size() < 2) throw engine::ConsoleError("open needs a panel name");
                    auto* manager = UIManager::Instance();
                    if (!manager) throw engine::ConsoleError("there is no panel manager");
                    // A null result is not thrown as an error: the reply carries the name with
                    // "opened" false. A missing manager does throw.
                    const bool opened = manager->GetUIComponent(args[1]) != nullptr;
                    return {{"panel", args[1]}, {"opened", opened}};
                });
}
