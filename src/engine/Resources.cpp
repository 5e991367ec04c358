/*
 * Maps the game's slash-separated names to files below one root folder, and reads or remembers
 * what is there. A name has to pass isSafePath before it is joined to the root. Texts are read
 * anew on each call, the places of sprites and sounds are remembered whether found or not, and
 * parsed layouts are kept as long as the object lives. The mutex covers only the remembered
 * places, so calls to prefab() and adoptPrefabs() must not overlap.
 */
#include "engine/Resources.h"

#include "engine/BoundedFile.h"
#include "engine/Log.h"
#include "engine/Prefab.h"

namespace engine {

Resources::Resources(std::filesystem::path root) : root_(std::move(root)) {}
Resources::~Resources() = default;

// A leading slash matters because joining an absolute path to root_ would discard the root. Parts
// are compared whole: "a/../b" is refused, "a..b" passes.
bool Resources::isSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string_view part = path.substr(start, slash == std::string_view::npos ? path.size() - start : slash - start);
        if (part == ".." || part == ".") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

std::optional<std::string> Resources::loadText(std::string_view path) const {
    if (!isSafePath(path)) {
        Log::error("refused resource path \"" + std::string(path) + "\"");
        return std::nullopt;
    }
    const auto file = root_ / (std::string(path) + ".txt");
    BoundedFile read = readBoundedFile(file, FileLimit::kTable);
    if (!read.ok()) {
        Log::error(read.failed() ? "text resource refused: " + read.error : "missing text resource " + file.string());
        return std::nullopt;
    }
    return std::move(read.bytes);
}

std::filesystem::path Resources::findWithExtension(std::string_view path, std::initializer_list<const char*> exts,
                                                   const char* kind) const {
    {
        // The lock is not held while the disk is searched. Two callers may therefore look for the
        // same name at once; the second insertion then changes nothing.
        std::lock_guard lock(reportedMutex_);
        if (auto it = found_.find(path); it != found_.end()) return it->second;
        if (reported_.count(path)) return {};
    }
    std::filesystem::path hit;
    if (isSafePath(path)) {
        // The order of the extensions is their precedence: a sprite with both files resolves to
        // the .svg.
        for (const char* ext : exts) {
            const auto f = root_ / (std::string(path) + ext);
            std::error_code ec;
            if (std::filesystem::is_regular_file(f, ec)) {
                hit = f;
                break;
            }
        }
    }
    std::lock_guard lock(reportedMutex_);
    if (hit.empty()) {
        // A miss is remembered too, so a file added later is not noticed by this object.
        reported_.insert(std::string(path));
        Log::warning(std::string("missing ") + kind + " \"" + std::string(path) + "\" under " + root_.string());
    } else {
        found_.emplace(std::string(path), hit);
    }
    return hit;
}

std::filesystem::path Resources::spritePath(std::string_view path) const {
    if (path.empty()) return {};
    return findWithExtension(path, {".svg", ".png"}, "sprite");
}

std::filesystem::path Resources::soundPath(std::string_view path) const {
    if (path.empty()) return {};
    return findWithExtension(path, {".wav", ".ogg"}, "sound");
}

// The registry matters only when a layout is first parsed; a cached one is returned without
// another check. Failures are not cached, so the next call reads the file again. Entries are added
// and never replaced, which keeps the returned pointer good for the life of this object.
const Prefab* Resources::prefab(std::string_view path, const ComponentRegistry* registry, std::string& error) {
    if (auto it = prefabs_.find(path); it != prefabs_.end()) return it->second.get();
    if (!isSafePath(path)) {
        error = "refused layout path \"" + std::string(path) + "\"";
        return nullptr;
    }
    const auto file = root_ / (std::string(path) + ".json");
    const BoundedFile read = readBoundedFile(file, FileLimit::kLayout);
    if (!read.ok()) {
        error = read.failed() ? "layout refused: " + read.error : "missing layout " + file.string();
        return nullptr;
    }
    auto parsed = parsePrefab(read.bytes, file.string(), registry, error);
    if (!parsed) return nullptr;
    auto* raw = parsed.get();
    prefabs_.emplace(std::string(path), std::move(parsed));
    return raw;
}

// The layouts are shared, not copied, and emplace leaves those already here alone, so pointers
// handed out before stay valid. With another root the same name could mean a different file.
void Resources::adoptPrefabs(const Resources& parsed) {
    if (parsed.root_ != root_) return;
    for (const auto& [path, prefab] : parsed.prefabs_) prefabs_.emplace(path, prefab);
}

std::filesystem::path Resources::locateDefault(const std::filesystem::path& executable) {
    std::error_code ec;
    // The running binary itself where the system tells (started by name from PATH, argv[0] has no folder).
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) self = std::filesystem::absolute(executable, ec);
    const auto dir = self.parent_path();
    // Beside the binary (build trees), then an installed layout (bin/ and share/twofold/resources).
    for (const auto& candidate : {dir / "resources", dir / ".." / "resources", dir / ".." / ".." / "resources",
                                  dir / ".." / "share" / "twofold" / "resources",
                                  std::filesystem::path(TWOFOLD_SOURCE_RESOURCES)})
        if (std::filesystem::is_directory(candidate, ec)) return std::filesystem::weakly_canonical(candidate, ec);
    // Returned although no such folder was found, so that later errors name a definite place.
    return dir / "resources";
}

}  // namespace engine
