#pragma once
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace app::review {

// Every control a press reaches somewhere in its rect while another node that takes presses
// lies over some other part of it (a tap there lands on that one): one line each.
std::vector<std::string> coveredControls(engine::Scene& scene);

}  // namespace app::review
