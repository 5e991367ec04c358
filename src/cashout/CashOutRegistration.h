#pragma once

namespace engine {
class ComponentRegistry;
}

// The cash-out panels and the record list's row.
void registerCashOutComponents(engine::ComponentRegistry& registry);
