#pragma once
#include <string_view>

namespace backend {

// The natural size of an SVG document, as SDL_image's rasteriser takes it: the root's width and
// height attributes, else its viewBox. False when the document gives neither.
bool svgSize(std::string_view document, float& width, float& height);

}  // namespace backend
