#pragma once
#include <array>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Image;
}

// Makes the node's Image draw its rect with a rectangular window left open: eight quads around a
// centre band of Width x Height at Center. The mesh follows the fields and the rect every frame.
class ImageWithHole : public engine::Component {
public:
    engine::Vec2 Center{0, 0};
    float Height = 200;
    float Width = 100;
    float Radius = 0;
    int TriangleNum = 0;

    static std::array<engine::Vec2, 4> s_VertScratch;
    static std::array<engine::Vec2, 4> s_UVScratch;

    // Builds the mesh into the node's Image.
    void OnPopulateMesh();

protected:
    void awake() override;
    void update(float dt) override;

private:
    engine::Image* image_ = nullptr;
};
