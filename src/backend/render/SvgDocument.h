#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace backend {

// What rasterising an SVG at any size and angle needs: its natural size, the user space it draws
// (viewBox) and the content of its root element. SDL_image's rasteriser keeps a document's aspect
// and cannot turn it, so a stretched or turned bitmap is made from a new root around the content.
struct SvgDocument {
    float width = 0, height = 0;  // natural size: the root's width and height, else its viewBox's
    float viewX = 0, viewY = 0, viewWidth = 0, viewHeight = 0;
    std::string content;

    // nullopt when the text has no root element or gives no size.
    static std::optional<SvgDocument> parse(std::string_view text);
    // The sprite file read (a regular file of at most engine::FileLimit::kSprite) and parsed;
    // nullopt with `why` set when it cannot be used.
    static std::optional<SvgDocument> load(const std::filesystem::path& file, std::string& why);
    // A document of outWidth x outHeight pixels with the content stretched to width x height and
    // turned clockwise by `degrees` about the centre.
    std::string placed(float width, float height, float degrees, int outWidth, int outHeight) const;
};

}  // namespace backend
