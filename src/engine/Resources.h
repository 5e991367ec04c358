#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace engine {

class ComponentRegistry;
struct Prefab;

// The packaged resources, by the game's paths: "Prefabs/UI/UISignIn" is Prefabs/UI/UISignIn.json,
// "Config/Cash" is Config/Cash.txt, "Image/CardIcon/8" an .svg or .png, "Sound/Button" a .wav or
// .ogg. A path that is absolute or climbs out with ".." is refused: some names are built from
// outside data (a country code from the SDK, say).
class Resources {
public:
    explicit Resources(std::filesystem::path root);
    ~Resources();
    const std::filesystem::path& root() const { return root_; }

    // The text of a text asset, or nullopt with the error logged.
    std::optional<std::string> loadText(std::string_view path) const;
    // The file of a sprite or sound; empty, logged once per path, when there is none.
    std::filesystem::path spritePath(std::string_view path) const;
    std::filesystem::path soundPath(std::string_view path) const;
    // A parsed layout, cached; nullptr with `error` naming the file and the fault.
    const Prefab* prefab(std::string_view path, const ComponentRegistry* registry, std::string& error);
    // Takes the layouts that another Resources over the same folder has parsed, so that they are
    // not parsed again here (the simulator parses them once before it forks a process a day).
    void adoptPrefabs(const Resources& parsed);

    static bool isSafePath(std::string_view path);
    // The resources folder next to the executable, or the source tree's when run from a build dir.
    static std::filesystem::path locateDefault(const std::filesystem::path& executable);

private:
    std::filesystem::path findWithExtension(std::string_view path, std::initializer_list<const char*> exts,
                                            const char* kind) const;
    std::filesystem::path root_;
    std::map<std::string, std::shared_ptr<const Prefab>, std::less<>> prefabs_;
    mutable std::mutex reportedMutex_;
    mutable std::set<std::string, std::less<>> reported_;
    mutable std::map<std::string, std::filesystem::path, std::less<>> found_;
};

}  // namespace engine
