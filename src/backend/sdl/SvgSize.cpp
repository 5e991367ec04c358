/*
 * Reads an SVG's natural size from the text of its first svg tag, without an XML parser. svgSize()
 * cuts out the tag, attribute() picks quoted values from it and length() turns them into numbers;
 * unless width and height both give a usable length, the viewBox decides. The outputs are written
 * only on success.
 */
#include "backend/sdl/SvgSize.h"

#include <cstdlib>
#include <string>

namespace backend {
namespace {

// The value of attribute `name` inside one tag, or an empty view.
std::string_view attribute(std::string_view tag, std::string_view name) {
    // Tries each place the name occurs, since it may be the tail of another: in stroke-width the
    // character before is '-', so the search goes on.
    for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        const bool wordStart = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' || tag[at - 1] == '\t' || tag[at - 1] == '\r');
        std::size_t i = at + name.size();
        while (i < tag.size() && tag[i] == ' ') ++i;
        if (!wordStart || i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && tag[i] == ' ') ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
        const std::size_t end = tag.find(tag[i], i + 1);
        if (end == std::string_view::npos) return {};
        return tag.substr(i + 1, end - i - 1);
    }
    return {};
}

// A plain length ("120" or "120px"); other units are not ours to guess.
bool length(std::string_view text, float& out) {
    const std::string s(text);
    char* end = nullptr;
    // Written even when the result is false ("50%" leaves 50), so the caller passes scratch
    // variables.
    out = std::strtof(s.c_str(), &end);
    if (end == s.c_str() || out <= 0) return false;
    const std::string_view unit(end);
    return unit.empty() || unit == "px";
}

}  // namespace

bool svgSize(std::string_view document, float& width, float& height) {
    const std::size_t open = document.find("<svg");
    if (open == std::string_view::npos) return false;
    const std::size_t close = document.find('>', open);
    if (close == std::string_view::npos) return false;
    const std::string_view tag = document.substr(open, close - open);
    float w = 0, h = 0;
    if (length(attribute(tag, "width"), w) && length(attribute(tag, "height"), h)) {
        width = w;
        height = h;
        return true;
    }
    const std::string box(attribute(tag, "viewBox"));
    if (box.empty()) return false;
    // Min x, min y, width, height: "0 0 48 24" gives 48 x 24. Fewer than four numbers is a
    // failure.
    float v[4];
    const char* p = box.c_str();
    for (float& x : v) {
        while (*p == ' ' || *p == ',') ++p;
        char* end = nullptr;
        x = std::strtof(p, &end);
        if (end == p) return false;
        p = end;
    }
    if (v[2] <= 0 || v[3] <= 0) return false;
    width = v[2];
    height = v[3];
    return true;
}

}  // namespace backend
