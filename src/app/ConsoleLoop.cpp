/*
 * Runs a loop that reads a line, executes it and writes the result, checking for a quit request
 * before each read.
 */
#include "app/ConsoleLoop.h"

#include <istream>
#include <ostream>
#include <string>

#include "app/GameSession.h"
#include "engine/App.h"
#include "engine/ConsoleLine.h"

namespace app {

void runConsole(engine::App& app, GameSession& session, std::istream& in, std::ostream& out) {
    std::string line;
    while (!app.platform().quitRequested()) {
        const engine::ConsoleLine read = engine::readConsoleLine(in, line);
        if (read == engine::ConsoleLine::End) break;
        nlohmann::json answer;
        if (read == engine::ConsoleLine::TooLong) {
            answer = {{"ok", false},
                      {"error", "line longer than " + std::to_string(engine::kMaxConsoleLine) + " bytes: not run"}};
        } else if (line.find_first_not_of(" \t\r") == std::string::npos) {
            // A blank line gets no answer at all, so answers can be fewer than lines.
            continue;
        } else {
            answer = app.console().execute(line);
            session.settle();
        }
        // Invalid UTF-8 in an answer becomes a replacement character instead of an exception;
        // indent -1 keeps the JSON on one line.
        out << answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        // A program waiting on the other end of a pipe sees the answer before it sends its next
        // command.
        out.flush();
    }
}

}  // namespace app
