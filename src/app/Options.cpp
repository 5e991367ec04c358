#include "app/Options.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace app {

const char* usage() {
    return "usage: twofold [--data-dir DIR] [--seed N] [--resources DIR] [--demo] [--sdk host|java]\n"
           "              [--renderer auto|software|gpu] [--size WxH]\n"
           "       twofold --help\n"
           "       twofold --headless --console [--data-dir DIR] [--seed N]\n"
           "       twofold --screenshot FILE.png [--after SECONDS] [--script FILE] [--review FILE.json] [--data-dir DIR] [--seed N]\n";
}

std::filesystem::path defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "twofold";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "twofold";
    return std::filesystem::current_path() / "twofold-data";
}

std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        auto value = [&](const char* name) -> std::optional<std::string_view> {
            if (i + 1 >= argc) {
                error = std::string(name) + " needs a value";
                return std::nullopt;
            }
            return std::string_view(argv[++i]);
        };
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--console") o.console = true;
        else if (a == "--demo") o.demo = true;
        else if (a == "--data-dir" || a == "--resources" || a == "--screenshot" || a == "--script" || a == "--review") {
            auto v = value(argv[i]);
            if (!v) return std::nullopt;
            std::filesystem::path& target = a == "--data-dir" ? o.dataDir : a == "--resources" ? o.resources
                                            : a == "--screenshot"                                 ? o.screenshot
                                            : a == "--review"                                     ? o.review
                                                                                                  : o.script;
            target = std::string(*v);
            if (a == "--data-dir") o.dataDirGiven = true;
        } else if (a == "--seed") {
            auto v = value("--seed");
            if (!v) return std::nullopt;
            std::uint32_t seed = 0;
            auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), seed);
            if (ec != std::errc() || p != v->data() + v->size()) {
                error = "--seed needs a whole number from 0 to 4294967295";
                return std::nullopt;
            }
            o.seed = seed;
        } else if (a == "--sdk") {
            auto v = value("--sdk");
            if (!v) return std::nullopt;
            if (*v != "host" && *v != "java") {
                error = "--sdk takes host (the C++ stand-in) or java (the Java stand-in over JNI)";
                return std::nullopt;
            }
            o.javaSdk = *v == "java";
        } else if (a == "--renderer") {
            auto v = value("--renderer");
            if (!v) return std::nullopt;
            if (*v != "auto" && *v != "software" && *v != "gpu") {
                error = "--renderer needs auto, software or gpu";
                return std::nullopt;
            }
            o.renderer = std::string(*v);
        } else if (a == "--size") {
            auto v = value("--size");
            if (!v) return std::nullopt;
            int w = 0, h = 0;
            const auto x = v->find('x');
            const char* end = v->data() + v->size();
            const bool ok = x != std::string_view::npos && std::from_chars(v->data(), v->data() + x, w).ptr == v->data() + x &&
                            std::from_chars(v->data() + x + 1, end, h).ptr == end;
            if (!ok || w < 180 || h < 320 || w > 8192 || h > 8192) {
                error = "--size needs WIDTHxHEIGHT in points, from 180x320 to 8192x8192";
                return std::nullopt;
            }
            o.windowWidth = w, o.windowHeight = h;
        } else if (a == "--after") {
            auto v = value("--after");
            if (!v) return std::nullopt;
            char* end = nullptr;
            const std::string s(*v);
            o.after = std::strtod(s.c_str(), &end);
            if (s.empty() || *end || o.after < 0 || o.after > 3600) {
                error = "--after needs seconds from 0 to 3600";
                return std::nullopt;
            }
        } else {
            error = "unknown option " + std::string(a);
            return std::nullopt;
        }
    }
    if (o.console && !o.headless) {
        error = "--console needs --headless";
        return std::nullopt;
    }
    if (o.dataDir.empty()) o.dataDir = defaultDataDir();
    return o;
}

}  // namespace app
