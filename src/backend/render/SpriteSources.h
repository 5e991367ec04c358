#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "backend/render/SvgDocument.h"

namespace engine {
class Resources;
}

namespace backend {

// A sprite's file as read once: an SVG parsed, a bitmap's size found, or missing.
struct SpriteSource {
    enum class Kind { Missing, Svg, Bitmap };
    Kind kind = Kind::Missing;
    std::string file;
    std::optional<SvgDocument> svg;
    float width = 1, height = 1;
};

// Sprite files by resource path; a missing or unreadable one is logged once.
class SpriteSources {
public:
    explicit SpriteSources(const engine::Resources& resources) : resources_(resources) {}
    SpriteSource& get(std::string_view sprite);

private:
    const engine::Resources& resources_;
    std::map<std::string, SpriteSource, std::less<>> sources_;
};

}  // namespace backend
