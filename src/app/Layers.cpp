#include "app/Layers.h"

#include "app/DemoPanel.h"
#include "engine/App.h"

namespace app {

void registerLayers(engine::App& app) {
    engine::registerEngineCommands(app.console(), app);
    app.registry().add<DemoPanel>("DemoPanel");
}

void buildStartScene(engine::App& app, bool demo) {
    if (demo) app.scene().instantiate("Prefabs/Demo");
}

}  // namespace app
