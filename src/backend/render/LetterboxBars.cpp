#include "backend/render/LetterboxBars.h"

namespace backend {

void fillLetterboxBars(SDL_Renderer* renderer, const SDL_Rect& canvas, SDL_Color top, SDL_Color bottom) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || (canvas.w >= w && canvas.h >= h)) return;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    // Above and below the canvas: its edge colours.
    SDL_SetRenderDrawColor(renderer, top.r, top.g, top.b, 255);
    const SDL_Rect above{0, 0, w, canvas.y};
    if (above.h > 0) SDL_RenderFillRect(renderer, &above);
    SDL_SetRenderDrawColor(renderer, bottom.r, bottom.g, bottom.b, 255);
    const SDL_Rect below{0, canvas.y + canvas.h, w, h - canvas.y - canvas.h};
    if (below.h > 0) SDL_RenderFillRect(renderer, &below);
    // Beside it: the gradient over the canvas's height, across the whole width (the canvas covers
    // its own part).
    const float y0 = float(canvas.y), y1 = float(canvas.y + canvas.h), x1 = float(w);
    const SDL_Vertex v[4] = {{{0, y0}, top, {0, 0}}, {{x1, y0}, top, {0, 0}}, {{0, y1}, bottom, {0, 0}}, {{x1, y1}, bottom, {0, 0}}};
    const int indices[6] = {0, 1, 2, 1, 3, 2};
    SDL_RenderGeometry(renderer, nullptr, v, 4, indices, 6);
}

}  // namespace backend
