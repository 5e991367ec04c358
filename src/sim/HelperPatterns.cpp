#include "sim/HelperPatterns.h"

#include "frame/Tool.h"

namespace sim {

void CompileHelperPatterns() {
    // Texts of the kinds the game passes, so the matchers' first states are built too.
    Tool::RemoveNotNumber("Score: 1024");
    Tool::RemoveNumber("Level 12");
    Tool::CheckEmail("player@example.com");
}

}  // namespace sim
