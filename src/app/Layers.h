#pragma once

namespace engine {
class App;
}

namespace app {

// Registers every layer's component types and console commands with the app.
void registerLayers(engine::App& app);
// Creates the first scene's standing components (or the demo layout).
void buildStartScene(engine::App& app, bool demo);

}  // namespace app
