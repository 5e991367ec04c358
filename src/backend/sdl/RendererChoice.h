#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace backend {

// Which of SDL's renderers the window takes. Auto: a GPU renderer where there is a GPU, SDL's own
// software renderer where there is none, or where the "GPU" one is OpenGL rasterised on the CPU
// (Mesa's llvmpipe and the like, many times slower than SDL's software blits).
enum class RendererChoice { Auto, Software, Gpu };

// "auto", "software" or "gpu"; nullopt for anything else.
std::optional<RendererChoice> parseRendererChoice(std::string_view text);
// The setting's default: $TWOFOLD_RENDERER, else auto; a bad value is logged and taken as auto.
RendererChoice rendererChoiceFromEnvironment();

// Whether an OpenGL renderer string (GL_RENDERER) names a rasteriser that runs on the CPU.
bool isSoftwareRasteriser(std::string_view glRenderer);
// Whether the machine shows a GPU device node; true where that cannot be told (not Linux).
bool hasGpuDevice();

}  // namespace backend
