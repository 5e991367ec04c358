#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// Something drawn in the node's rect, with a colour and whether it catches the pointer.
class Graphic : public Component {
public:
    Graphic() { wantsUpdate_ = false; }
    Color color;
    bool raycastTarget = true;
};

enum class FillMethod { Horizontal, Vertical, Radial360 };

struct MeshVertex {
    Vec2 position;  // local units
    Vec2 uv;        // 0..1 over the sprite
    Color color;
};

// A sprite (resource path such as "Image/CardIcon/8"; empty draws a plain colour rect).
class Image : public Graphic {
public:
    std::string sprite;
    bool filled = false;  // draw only fillAmount of the rect
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    bool preserveAspect = false;
    bool greyed = false;  // drawn in grey, the look of something not available now; presses still land
    // A custom mesh replaces the rect when not empty (triangles, three indices each).
    std::vector<MeshVertex> meshVertices;
    std::vector<int> meshIndices;
    // Narrows raycasts to a shape inside the rect; given a local point.
    std::function<bool(Vec2)> hitFilter;

    std::unique_ptr<Component> clone() const override { return std::make_unique<Image>(*this); }
};

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// How a text that is larger than its rect is drawn: by the fit rule (TextFit.h), or for a
// single-line input at its size, its end in view and the rest clipped.
enum class TextOverflow { Fit, ScrollToEnd };

class Text : public Graphic {
public:
    std::string text;
    int fontSize = 40;
    int minFontSize = 0;  // the fit rule's floor; 0: half of fontSize
    bool bold = false;
    TextAlign align = TextAlign::Center;
    bool wrap = true;
    TextOverflow overflow = TextOverflow::Fit;

    int fitFloor() const { return minFontSize > 0 ? minFontSize : (fontSize + 1) / 2; }

    std::unique_ptr<Component> clone() const override { return std::make_unique<Text>(*this); }
};

}  // namespace engine
