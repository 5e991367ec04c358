#pragma once

namespace engine {
class ComponentRegistry;
}

// The start screens' component types (loading, start, notice, settings), by the names the layouts use.
void registerStartScreenComponents(engine::ComponentRegistry& registry);
