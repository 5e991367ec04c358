#include "app/ConsoleLoop.h"

#include <istream>
#include <ostream>
#include <string>

#include "app/GameSession.h"
#include "engine/App.h"

namespace app {

void runConsole(engine::App& app, GameSession& session, std::istream& in, std::ostream& out) {
    std::string line;
    while (!app.platform().quitRequested() && std::getline(in, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        const auto answer = app.console().execute(line);
        session.settle();
        out << answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        out.flush();
    }
}

}  // namespace app
