#pragma once
#include <iosfwd>

namespace engine {
class App;
}

namespace app {

class GameSession;

// Reads one command a line from `in` and writes one JSON answer a line to `out`, until `quit`,
// the end of input, or a quit requested by the game (the back key). After each command the SDK
// callbacks it caused are let land, so answers do not depend on thread timing. A line longer than
// engine::kMaxConsoleLine is answered with an error and not run.
void runConsole(engine::App& app, GameSession& session, std::istream& in, std::ostream& out);

}  // namespace app
