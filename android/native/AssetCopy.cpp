#include "AssetCopy.h"

#include <SDL.h>

#include <fstream>
#include <sstream>

namespace phone {
namespace {

// A file of the APK's assets (SDL reads relative paths from there on Android), whole.
bool readAsset(const std::string& name, std::string& bytes) {
    SDL_RWops* in = SDL_RWFromFile(name.c_str(), "rb");
    if (!in) return false;
    bytes.resize(std::size_t(SDL_RWsize(in)));
    const bool whole = bytes.empty() || SDL_RWread(in, bytes.data(), bytes.size(), 1) == 1;
    SDL_RWclose(in);
    return whole;
}

}  // namespace

std::filesystem::path unpackedResources(const std::filesystem::path& storage, std::string& error) {
    const auto target = storage / ("resources-" TWOFOLD_VERSION);
    const auto done = target / ".unpacked";
    std::error_code ec;
    if (std::filesystem::exists(done, ec)) return target;
    std::string list;
    if (!readAsset("resources.list", list)) {
        error = "no resources.list in the assets";
        return {};
    }
    std::istringstream names(list);
    for (std::string name; std::getline(names, name);) {
        std::string bytes;
        const auto file = target / name;
        std::filesystem::create_directories(file.parent_path(), ec);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        if (!readAsset("resources/" + name, bytes) || !out.write(bytes.data(), std::streamsize(bytes.size())) ||
            !out.flush()) {
            error = "cannot copy the asset resources/" + name + " to " + file.string();
            return {};
        }
    }
    // Marked whole only at the end: a copy cut short by a kill starts again next time.
    std::ofstream(done) << TWOFOLD_VERSION << '\n';
    for (const auto& entry : std::filesystem::directory_iterator(storage, ec))
        if (entry.path().filename().string().starts_with("resources-") && entry.path() != target)
            std::filesystem::remove_all(entry.path(), ec);
    return target;
}

}  // namespace phone
