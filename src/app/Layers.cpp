#include "app/Layers.h"

#include "app/ClockCommand.h"
#include "app/DemoPanel.h"
#include "cashout/CashOutRegistration.h"
#include "data/DataCommands.h"
#include "data/SaveData.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "frame/FrameRegistration.h"
#include "frame/StartScreenRegistration.h"
#include "game/GameLayer.h"
#include "rewards/RewardsRegistration.h"

namespace app {

void registerLayers(engine::App& app) {
    engine::registerEngineCommands(app.console(), app);
    app.registry().add<DemoPanel>("DemoPanel");
    registerDataComponents(app.registry());
    registerDataCommands(app.console());
    registerFrameComponents(app.registry());
    registerFrameCommands(app.console(), app);
    registerStartScreenComponents(app.registry());
    registerGameComponents(app.registry());
    registerGameCommands(app.console(), app);
    registerRewardsComponents(app.registry());
    registerCashOutComponents(app.registry());
    registerClockCommand(app.console());
}

void buildStartScene(engine::App& app, bool demo) {
    if (demo) {
        app.scene().instantiate("Prefabs/Demo");
        return;
    }
    // The standing components, in this order: the panel manager starts the SDK, the save component
    // loads the player file, the sound player applies its settings, and the loading screen shows.
    for (const char* layout : {"Prefabs/UIManager", "Prefabs/SaveData", "Prefabs/AudioController", "Prefabs/UI/UILoading"}) {
        if (!app.scene().instantiate(layout)) engine::Log::error(std::string("the first scene lacks ") + layout);
    }
}

}  // namespace app
