/*
 * Gathers what is needed to pick a renderer: the user's setting, read from text or the
 * environment, and two probes, one of an OpenGL renderer's name and one of the device nodes. The
 * functions keep no state.
 */
#include "backend/sdl/RendererChoice.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "engine/Log.h"

namespace backend {

// The match is exact and case-sensitive: "GPU" gives nullopt.
std::optional<RendererChoice> parseRendererChoice(std::string_view text) {
    if (text == "auto") return RendererChoice::Auto;
    if (text == "software") return RendererChoice::Software;
    if (text == "gpu") return RendererChoice::Gpu;
    return std::nullopt;
}

RendererChoice rendererChoiceFromEnvironment() {
    const char* value = std::getenv("TWOFOLD_RENDERER");
    // A variable set to nothing counts as unset and logs no warning.
    if (!value || !*value) return RendererChoice::Auto;
    if (auto choice = parseRendererChoice(value)) return *choice;
    engine::Log::warning(std::string("TWOFOLD_RENDERER=") + value + " is not auto, software or gpu; choosing automatically");
    return RendererChoice::Auto;
}

bool isSoftwareRasteriser(std::string_view glRenderer) {
    std::string lower(glRenderer);
    // tolower is undefined for negative values, hence the unsigned char.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    constexpr std::array<std::string_view, 7> kCpu{"llvmpipe", "softpipe", "swrast", "software rasterizer",
                                                   "lavapipe", "swiftshader", "microsoft basic render"};
    return std::any_of(kCpu.begin(), kCpu.end(), [&](std::string_view name) { return lower.find(name) != std::string::npos; });
}

bool hasGpuDevice() {
#ifdef __linux__
    std::error_code ec;
    // With the error code, a missing /dev/dri gives an empty loop instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        // Prefix tests: card0 and renderD128 count, by-path does not.
        if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return true;
    }
    return std::filesystem::exists("/dev/nvidia0", ec);
#else
    return true;
#endif
}

}  // namespace backend
