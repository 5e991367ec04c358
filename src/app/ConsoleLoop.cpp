#include "app/ConsoleLoop.h"

#include <istream>
#include <ostream>
#include <string>

#include "engine/App.h"

namespace app {

void runConsole(engine::App& app, std::istream& in, std::ostream& out) {
    std::string line;
    while (!app.platform().quitRequested() && std::getline(in, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        out << app.console().execute(line).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        out.flush();
    }
}

}  // namespace app
