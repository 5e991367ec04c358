#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace app {

struct Options {
    bool headless = false;
    bool console = false;
    bool demo = false;  // start with the engine's demo layout instead of the game
    bool help = false;  // print the usage and stop
    std::filesystem::path dataDir;
    bool dataDirGiven = false;  // --data-dir was on the command line
    std::filesystem::path resources;
    std::optional<std::uint32_t> seed;
    std::filesystem::path screenshot;
    double after = 0;
    std::filesystem::path script;
    std::filesystem::path review;  // with --screenshot: the layout review of the picture, as JSON
    bool javaSdk = false;  // --sdk java: the Java stand-in on an embedded Java VM, over JNI
    std::string renderer;       // --renderer auto|software|gpu; empty: $TWOFOLD_RENDERER, else auto
    int windowWidth = 540, windowHeight = 960;  // --size WxH, in points
};

// Parses the command line; on a fault returns nullopt with `error` set.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);
std::string usage();
// The usage and what each option does (--help; the man page is made from it).
std::string helpText();
// The data directory when none is given: $XDG_DATA_HOME/twofold or ~/.local/share/twofold.
std::filesystem::path defaultDataDir();

}  // namespace app
