#pragma once
#include <nlohmann/json.hpp>

namespace engine {

class Node;

// A node and its subtree, depth levels down (0: the node alone), as the console shows it: name,
// active and shown, the widgets' visible state, the local transform, children.
nlohmann::json dumpNode(const Node& node, int depth);

}  // namespace engine
