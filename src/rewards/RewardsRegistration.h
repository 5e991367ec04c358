#pragma once

namespace engine {
class ComponentRegistry;
}

// The main screen bar and reward panels' component types, by the names the layouts use.
void registerRewardsComponents(engine::ComponentRegistry& registry);
