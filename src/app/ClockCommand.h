#pragma once

namespace engine {
class Console;
}

namespace app {

// `clock +SECONDS` (or -SECONDS): moves the game's wall clock, to cross midnight or wait out a
// cooldown at once. Answers the local date-time it now reads.
void registerClockCommand(engine::Console& console);

}  // namespace app
