#include "sim/ParsedLayouts.h"

#include "app/Layers.h"
#include "sdk/SdkRegistration.h"

namespace sim {

ParsedLayouts::ParsedLayouts(const std::filesystem::path& resources, const std::filesystem::path& scratch)
    : app_(resources, scratch, audio_) {
    app::registerLayers(app_);
    registerSdkComponents(app_.registry());
    std::error_code ec;
    for (std::filesystem::recursive_directory_iterator it(resources / "Prefabs", ec), end; !ec && it != end;
         it.increment(ec)) {
        if (it->path().extension() != ".json") continue;
        // A layout that does not parse is left to the day's game, which reports it where it is used.
        std::string error;
        app_.resources().prefab(std::filesystem::relative(it->path(), resources).replace_extension().generic_string(),
                                &app_.registry(), error);
    }
}

}  // namespace sim
