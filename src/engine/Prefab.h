#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Component;
class ComponentRegistry;
class Node;
class Scene;

// One node of a parsed layout. Widgets are parsed into configured prototypes that each
// instantiation copies; controllers are kept by name and made through the registry.
struct PrefabNode {
    std::string name;
    std::string tag;
    bool active = true;
    Vec3 position{};
    Vec3 scale{1, 1, 1};
    float rotation = 0;
    Vec2 size{100, 100};
    Vec2 pivot{0.5f, 0.5f};
    bool clip = false;
    std::vector<std::shared_ptr<Component>> widgets;
    std::vector<std::string> components;
    std::vector<PrefabNode> children;
};

struct Prefab {
    std::string file;
    PrefabNode root;
};

// Parses a layout (the JSON format in docs/engine.md). On any fault returns nullptr with `error`
// naming the file, the node's path and what is wrong. Component names are checked against the
// registry when one is given.
std::unique_ptr<Prefab> parsePrefab(std::string_view json, const std::string& file, const ComponentRegistry* registry,
                                    std::string& error);

// Makes the nodes of a parsed layout under parent. The scene runs the creation hooks afterwards.
Node* buildPrefab(Scene& scene, const PrefabNode& description, Node* parent);

}  // namespace engine
