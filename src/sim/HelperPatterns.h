#pragma once

namespace sim {

// The game's text helpers (Tool) compile their regular expressions at their first use, in every
// launch. Used once in the simulator's own process before the days are forked, they come to each
// day's game compiled. They hold no game state.
void CompileHelperPatterns();

}  // namespace sim
