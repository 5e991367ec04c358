/*
 * Builds a frame-shaped mesh from a grid of three by three cells whose middle cell is left out.
 * Four positions and four texture coordinates per axis describe the grid lines, and each remaining
 * cell becomes a quad of its own. The whole mesh is rebuilt every frame, so changed fields need no
 * notice.
 */
#include "game/ImageWithHole.h"

#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/Node.h"

// Shared by all instances and refilled at the start of each build, so the contents hold only
// within one OnPopulateMesh call.
std::array<engine::Vec2, 4> ImageWithHole::s_VertScratch{};
std::array<engine::Vec2, 4> ImageWithHole::s_UVScratch{};

void ImageWithHole::awake() {
    image_ = getComponent<engine::Image>();
    if (!image_) engine::Log::error("ImageWithHole: " + node()->path() + " has no image");
    OnPopulateMesh();
}

void ImageWithHole::update(float) { OnPopulateMesh(); }

void ImageWithHole::OnPopulateMesh() {
    if (!image_) return;
    // Our sprites carry no borders or padding: the inner texture rect is the whole texture.
    const bool sprite = !image_->sprite.empty();
    const engine::Vec2 outerMin{0, 0}, outerMax = sprite ? engine::Vec2{1, 1} : engine::Vec2{0, 0};
    // With inner equal to outer, the texture runs from 0 to 1 across the middle column and row,
    // and the outer bands repeat its edge.
    const engine::Vec2 innerMin = outerMin, innerMax = outerMax;

    float left, bottom, width, height;
    node()->localRect(left, bottom, width, height);
    const engine::Vec2 half{Width * 0.5f, Height * 0.5f};
    // The grid lines in ascending order. A centred rect 400 wide with Width 100 gives x lines at
    // -200, -50, 50 and 200; the window has to lie within the rect for the order to hold.
    s_VertScratch = {engine::Vec2{left, bottom}, Center - half, Center + half, engine::Vec2{left + width, bottom + height}};
    s_UVScratch = {outerMin, innerMin, innerMax, outerMax};

    auto& vertices = image_->meshVertices;
    auto& indices = image_->meshIndices;
    vertices.clear();
    indices.clear();
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) {
            if (x == 1 && y == 1) continue;
            // Corners are not shared between cells, so each quad's indices start at its own first
            // vertex.
            const int first = static_cast<int>(vertices.size());
            const auto corner = [&](int cx, int cy) {
                vertices.push_back({{s_VertScratch[cx].x, s_VertScratch[cy].y},
                                    {s_UVScratch[cx].x, s_UVScratch[cy].y},
                                    image_->color});
            };
            corner(x, y);
            corner(x, y + 1);
            corner(x + 1, y + 1);
            corner(x + 1, y);
            for (int i : {0, 1, 2, 2, 3, 0}) indices.push_back(first + i);
        }
}
