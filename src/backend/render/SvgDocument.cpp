/*
 * Pulls out of an SVG's text what is needed to draw it again under a new root. parse() looks at
 * the root tag alone, by plain text search, and keeps everything inside the root as an unparsed
 * string. placed() later wraps that string in a matrix that does the stretching and turning, so
 * one parsed document serves any number of sizes.
 */
#include "backend/render/SvgDocument.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/BoundedFile.h"

namespace backend {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; }

// The value of attribute `name` inside one tag, or an empty view.
std::string_view attribute(std::string_view tag, std::string_view name) {
    for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        std::size_t i = at + name.size();
        while (i < tag.size() && isSpace(tag[i])) ++i;
        // The hit must be a whole attribute name: in `stroke-width="2" width="40"` the first
        // "width" follows a hyphen and is passed over.
        if (at == 0 || !isSpace(tag[at - 1]) || i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && isSpace(tag[i])) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
        // The value ends at the same kind of quote that opened it, so the other kind may occur
        // inside.
        const std::size_t end = tag.find(tag[i], i + 1);
        if (end == std::string_view::npos) return {};
        return tag.substr(i + 1, end - i - 1);
    }
    return {};
}

// A plain length ("120" or "120px"); other units are not ours to guess.
bool length(std::string_view text, float& out) {
    // strtof needs a terminating null, which a view into the tag does not have.
    const std::string s(text);
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return end != s.c_str() && std::isfinite(out) && out > 0 && (std::string_view(end).empty() || std::string_view(end) == "px");
}

bool viewBox(std::string_view text, float v[4]) {
    const std::string box(text);
    const char* p = box.c_str();
    for (int i = 0; i < 4; ++i) {
        while (*p == ' ' || *p == ',') ++p;
        char* end = nullptr;
        v[i] = std::strtof(p, &end);
        if (end == p || !std::isfinite(v[i])) return false;
        p = end;
    }
    return v[2] > 0 && v[3] > 0;
}

}  // namespace

std::optional<SvgDocument> SvgDocument::parse(std::string_view text) {
    const std::size_t open = text.find("<svg");
    if (open == std::string_view::npos) return std::nullopt;
    const std::size_t close = text.find('>', open);
    if (close == std::string_view::npos) return std::nullopt;
    // The tag stops short of its '>', so a self-closing root ends in '/', which is tested below.
    const std::string_view tag = text.substr(open, close - open);
    SvgDocument d;
    float box[4];
    const bool hasBox = viewBox(attribute(tag, "viewBox"), box);
    float w = 0, h = 0;
    // Both lengths must be usable, or the viewBox supplies both: width="100%" height="50" with
    // viewBox="0 0 24 12" gives 24 x 12.
    if (length(attribute(tag, "width"), w) && length(attribute(tag, "height"), h)) {
        d.width = w;
        d.height = h;
    } else if (hasBox) {
        d.width = box[2];
        d.height = box[3];
    } else {
        return std::nullopt;
    }
    if (hasBox) {
        d.viewX = box[0], d.viewY = box[1], d.viewWidth = box[2], d.viewHeight = box[3];
    } else {
        // Without a viewBox, user space starts at 0,0 with one unit to a natural pixel.
        d.viewWidth = d.width, d.viewHeight = d.height;
    }
    if (tag.back() != '/') {
        // The last closing tag is the root's; nested svg elements stay whole in the content.
        const std::size_t end = text.rfind("</svg>");
        if (end == std::string_view::npos || end < close) return std::nullopt;
        d.content = std::string(text.substr(close + 1, end - close - 1));
    }
    return d;
}

std::optional<SvgDocument> SvgDocument::load(const std::filesystem::path& file, std::string& why) {
    const engine::BoundedFile text = engine::readBoundedFile(file, engine::FileLimit::kSprite);
    if (!text.ok()) {
        why = text.failed() ? text.error : "no such file";
        return std::nullopt;
    }
    auto document = parse(text.bytes);
    if (!document) why = "no svg root element with a size";
    return document;
}

std::string SvgDocument::placed(float w, float h, float degrees, int outWidth, int outHeight) const {
    const double r = degrees * 3.14159265358979 / 180, cs = std::cos(r), sn = std::sin(r);
    const double sx = w / viewWidth, sy = h / viewHeight;
    const double cx = viewX + viewWidth / 2, cy = viewY + viewHeight / 2;
    // Scales first, then turns. With y pointing down, a positive angle turns clockwise.
    const double a = cs * sx, b = sn * sx, c = -sn * sy, d = cs * sy;
    // Moves the viewBox centre to the middle of the output. For a 24 x 24 viewBox drawn at 48 x
    // 48, turned 90 degrees into 50 x 50, e is 49 and f is 1, so the top left corner lands at the
    // top right.
    const double e = outWidth / 2.0 - (a * cx + c * cy), f = outHeight / 2.0 - (b * cx + d * cy);
    char head[320];
    std::snprintf(head, sizeof head,
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\">"
                  "<g transform=\"matrix(%.6f %.6f %.6f %.6f %.4f %.4f)\">",
                  outWidth, outHeight, outWidth, outHeight, a, b, c, d, e, f);
    return head + content + "</g></svg>";
}

}  // namespace backend
