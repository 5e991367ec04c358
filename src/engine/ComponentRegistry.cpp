/*
 * Maps type names to factories and stamps each component it makes with its name.
 */
#include "engine/ComponentRegistry.h"

#include "engine/Component.h"

namespace engine {

// Adding a name again replaces its factory.
void ComponentRegistry::add(std::string name, Factory factory) { factories_[std::move(name)] = std::move(factory); }

bool ComponentRegistry::has(std::string_view name) const { return factories_.find(name) != factories_.end(); }

std::unique_ptr<Component> ComponentRegistry::create(std::string_view name) const {
    const auto it = factories_.find(name);
    if (it == factories_.end()) return nullptr;
    auto c = it->second();
    // Component::clone passes this name back to create to make another of the same type.
    c->typeName_ = std::string(name);
    return c;
}

std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& [n, f] : factories_) out.push_back(n);
    return out;
}

}  // namespace engine
