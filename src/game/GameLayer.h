#pragma once

namespace engine {
class App;
class ComponentRegistry;
class Console;
}  // namespace engine

// The card game's component types, by the names the layouts use.
void registerGameComponents(engine::ComponentRegistry& registry);
// `board`, `board.set V1 ... V25` and `tapcell ROW COL`.
void registerGameCommands(engine::Console& console, engine::App& app);
