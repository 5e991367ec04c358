#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;

// Component types by name, so layouts can name the controller a node carries. Each layer of the
// game registers its types once at start-up (no static-initialisation tricks).
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <typename T>
    void add(std::string name) {
        add(std::move(name), [] { return std::make_unique<T>(); });
    }
    void add(std::string name, Factory factory);
    bool has(std::string_view name) const;
    // nullptr when the name is unknown.
    std::unique_ptr<Component> create(std::string_view name) const;
    std::vector<std::string> names() const;

private:
    std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace engine
