/*
 * Fits the reference canvas into the window and converts points between the two; the other methods
 * rest on the scale and offsets that fit sets.
 */
#include "backend/render/Letterbox.h"

#include <algorithm>
#include <cmath>

#include "engine/Scene.h"

namespace backend {

using engine::Scene;

Letterbox Letterbox::fit(int pixelWidth, int pixelHeight) {
    Letterbox l;
    // At least one pixel, so the scale stays above zero and pixelToCanvas can divide by it.
    l.pixelWidth = std::max(pixelWidth, 1);
    l.pixelHeight = std::max(pixelHeight, 1);
    // The tighter side decides: 1080 x 2400 pixels give min(1, 1.25) = 1, so offsetY is 240.
    l.scale = std::min(float(l.pixelWidth) / Scene::kCanvasWidth, float(l.pixelHeight) / Scene::kCanvasHeight);
    l.offsetX = (float(l.pixelWidth) - Scene::kCanvasWidth * l.scale) / 2;
    l.offsetY = (float(l.pixelHeight) - Scene::kCanvasHeight * l.scale) / 2;
    return l;
}

engine::Vec2 Letterbox::pixelToCanvas(engine::Vec2 pixel) const {
    return {(pixel.x - offsetX) / scale, (pixel.y - offsetY) / scale};
}

engine::Vec2 Letterbox::canvasToPixel(engine::Vec2 canvas) const {
    return {offsetX + canvas.x * scale, offsetY + canvas.y * scale};
}

engine::Affine Letterbox::worldToPixel() const {
    return {scale, 0, 0, -scale, offsetX + Scene::kCanvasWidth / 2 * scale, offsetY + Scene::kCanvasHeight / 2 * scale};
}

void Letterbox::canvasRect(int& x, int& y, int& w, int& h) const {
    x = int(std::lround(offsetX));
    y = int(std::lround(offsetY));
    // Both edges are rounded, then subtracted, so x + w lands on the rounded right edge.
    w = int(std::lround(offsetX + Scene::kCanvasWidth * scale)) - x;
    h = int(std::lround(offsetY + Scene::kCanvasHeight * scale)) - y;
}

}  // namespace backend
