/*
 * Turns the command line into an Options value and holds the usage and help texts. parseOptions
 * walks the arguments once from left to right; a bad one ends the parse with an error text and no
 * options. When an option is repeated, the last value stays. The check that involves two options
 * and the default data directory come after the loop, so the order of the arguments does not
 * matter to them.
 */
#include "app/Options.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

#include "app/JavaSdkVm.h"

namespace app {

namespace {

#ifdef TWOFOLD_WITH_JNI
// Both texts depend on the build, so the help offers java only where parseOptions can accept it.
constexpr const char* kSdkChoice = "[--sdk host|java]";
constexpr const char* kSdkOption = "  --sdk host|java               the SDK stand-in: host (default) the C++ one, java the Java one over JNI\n";
#else
constexpr const char* kSdkChoice = "[--sdk host]";
constexpr const char* kSdkOption = "  --sdk host                    the SDK stand-in: the C++ one (this build left out the Java one)\n";
#endif

}  // namespace

std::string usage() {
    return std::string("usage: twofold [--data-dir DIR] [--seed N] [--resources DIR] [--demo] ") + kSdkChoice +
           "\n"
           "              [--renderer auto|software|gpu] [--size WxH]\n"
           "       twofold --help\n"
           "       twofold --headless --console [--data-dir DIR] [--seed N]\n"
           "       twofold --screenshot FILE.png [--after SECONDS] [--script FILE] [--review FILE.json] [--data-dir DIR] [--seed N]\n";
}

std::string helpText() {
    return usage() +
           "\n"
           "Twofold, a casual card-merge game: tap a card to merge it with every equal card joined to it.\n"
           "\n"
           "Options:\n"
           "  --data-dir DIR                where the saves and the SDK stand-in's files live (default ~/.local/share/twofold)\n"
           "  --seed N                      seeds the game's random draws, so a round plays the same every time\n"
           "  --resources DIR               the resources folder (found beside the binary by default)\n"
           "  --demo                        the engine's demo layout instead of the game\n" +
           kSdkOption +
           "  --renderer auto|software|gpu  the window's renderer (default $TWOFOLD_RENDERER, else auto)\n"
           "  --size WxH                    the window's size in points (default 540x960)\n"
           "  --headless --console          no window: reads console commands from standard input (help lists them)\n"
           "  --screenshot FILE.png         draws one frame offscreen, after --after SECONDS and the commands of --script FILE\n"
           "  --review FILE.json            with --screenshot: texts drawn outside their rect and overlapping controls\n"
           "  --help                        prints this text and exits\n"
           "\n"
           "Escape (or the Android back key) saves and quits.\n";
}

std::filesystem::path defaultDataDir() {
    // An empty variable counts as unset here and below, since joining to it would give a relative
    // path.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "twofold";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "twofold";
    return std::filesystem::current_path() / "twofold-data";
}

std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // Takes the argument after the current option and moves i onto it, so the loop does not
        // read it as an option. An option that comes last has no value: error is set and the
        // caller returns.
        auto value = [&](const char* name) -> std::optional<std::string_view> {
            if (i + 1 >= argc) {
                error = std::string(name) + " needs a value";
                return std::nullopt;
            }
            return std::string_view(argv[++i]);
        };
        // Only sets a flag: the rest of the line is still checked, so an unknown option after
        // --help is an error.
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--console") o.console = true;
        else if (a == "--demo") o.demo = true;
        else if (a == "--data-dir" || a == "--resources" || a == "--screenshot" || a == "--script" || a == "--review") {
            // argv[i] is still the option's own name here, as value() advances i only inside the
            // call; a keeps viewing that name afterwards.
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
            // from_chars reports -1 and 4294967296 through ec, but accepts the 12 of 12x and stops
            // there, so the end pointer must be checked too.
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
            // Refused while parsing, so that javaSdk is true only in a build with the bridge.
            if (*v == "java" && jniLeftOut()) {
                error = std::string("--sdk java: ") + jniLeftOut();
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
            // One of the three names from here on, or empty when the option is absent; runWindow
            // relies on that when it parses the name again.
            o.renderer = std::string(*v);
        } else if (a == "--size") {
            auto v = value("--size");
            if (!v) return std::nullopt;
            int w = 0, h = 0;
            const auto x = v->find('x');
            const char* end = v->data() + v->size();
            // For 540x960, x is 3: the first number has to stop exactly there and the second at
            // the end, so 540x960x2 fails. A missing or overflowing number can still match the
            // pointers, but leaves w or h at 0 and fails the range check.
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
            // strtod leaves end on the first character it did not use, so 1.5s is refused. For an
            // empty text end is on the terminator as well, hence the separate test.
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
    // dataDirGiven is left alone here, which lets dataDirFor prefer the platform's folder over
    // this default.
    if (o.dataDir.empty()) o.dataDir = defaultDataDir();
    return o;
}

}  // namespace app
