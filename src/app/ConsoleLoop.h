#pragma once
#include <iosfwd>

namespace engine {
class App;
}

namespace app {

// Reads one command a line from `in` and writes one JSON answer a line to `out`, until `quit`,
// the end of input, or a quit requested by the game (the back key).
void runConsole(engine::App& app, std::istream& in, std::ostream& out);

}  // namespace app
