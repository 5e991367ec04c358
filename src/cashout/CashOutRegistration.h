#pragma once

namespace engine {
class ComponentRegistry;
}

// The cash-out panels and the record list's row; and the requests in review asked about again
// once the SDK is up.
void registerCashOutComponents(engine::ComponentRegistry& registry);
