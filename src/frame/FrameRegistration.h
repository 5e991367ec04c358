#pragma once

namespace engine {
class App;
class ComponentRegistry;
class Console;
}  // namespace engine

// The frame's component types, by the names the layouts use.
void registerFrameComponents(engine::ComponentRegistry& registry);
// `open NAME`: opens a panel through the panel manager.
void registerFrameCommands(engine::Console& console, engine::App& app);
