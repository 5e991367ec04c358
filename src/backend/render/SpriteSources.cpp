/*
 * Reads a sprite's file at its first request and remembers the outcome, failures included, so an
 * unreadable file is neither opened nor logged again. The returned reference stays valid while
 * other sprites are added, because std::map does not move its elements.
 */
#include "backend/render/SpriteSources.h"

#include <SDL_image.h>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace backend {

SpriteSource& SpriteSources::get(std::string_view sprite) {
    if (auto it = sources_.find(sprite); it != sources_.end()) return it->second;
    SpriteSource s;
    const auto file = resources_.spritePath(sprite);  // logs a missing sprite once
    if (!file.empty()) {
        s.file = file.string();
        std::string why;
        if (file.extension() == ".svg") {
            s.svg = SvgDocument::load(file, why);
            if (s.svg) {
                s.kind = SpriteSource::Kind::Svg;
                s.width = s.svg->width;
                s.height = s.svg->height;
            }
        } else if (SDL_Surface* bitmap = IMG_Load(s.file.c_str())) {
            s.kind = SpriteSource::Kind::Bitmap;
            s.width = float(bitmap->w);
            s.height = float(bitmap->h);
            // Just the size is kept; rasterise() decodes the file again for its pixels.
            SDL_FreeSurface(bitmap);
        }
        if (s.kind == SpriteSource::Kind::Missing) {
            // Only the SVG loader fills `why`, so an empty one means that SDL_image failed.
            if (why.empty()) why = IMG_GetError();
            engine::Log::warning("cannot read sprite " + s.file + ": " + why);
        }
    }
    return sources_.emplace(std::string(sprite), std::move(s)).first->second;
}

}  // namespace backend
