#pragma once

namespace engine {
class ComponentRegistry;
}

// The SDK layer's component types: "DemoVelkra".
void registerSdkComponents(engine::ComponentRegistry& registry);
