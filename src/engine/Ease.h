#pragma once

namespace engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack, InBack };

// Maps progress t in [0, 1] to eased progress; 0 and 1 map to themselves.
float applyEase(Ease ease, float t);

}  // namespace engine
