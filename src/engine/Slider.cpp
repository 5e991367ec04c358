/*
 * Pointer presses and drags become a share of the width, then a value passed to setValue, which
 * clamps it, redraws the fill and handle and tells listeners.
 */
#include "engine/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/Node.h"

namespace engine {

void Slider::setValue(float v, bool notify) {
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) v = std::round(v);
    // An unchanged value stops here, so a listener that sets the same value again doesn't recurse.
    if (v == value_) return;
    value_ = v;
    refresh();
    if (notify) onValueChanged.invoke(v);
}

float Slider::normalizedValue() const {
    // Equal bounds would divide by zero; reversed ones work: 8 between 10 and 0 gives 0.2.
    return maxValue == minValue ? 0.f : std::clamp((value_ - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::refresh() {
    if (!node()) return;
    if (!fillPath.empty())
        if (Node* f = node()->find(fillPath))
            if (auto* img = f->getComponent<Image>()) {
                img->filled = true;
                img->fillAmount = normalizedValue();
            }
    if (!handlePath.empty())
        if (Node* h = node()->find(handlePath)) {
            const Vec3 p = h->position();
            // Measured from the pivot: 0.25 of width 200 with pivot 0.5 puts x at -50.
            h->setPosition({(normalizedValue() - node()->pivot().x) * node()->size().x, p.y, p.z});
        }
}

void Slider::dragTo(const PointerEvent& e) {
    Affine inv;
    if (!interactable || !node()->worldTransform().inverse(inv)) return;
    float l, b, w, h;
    node()->localRect(l, b, w, h);
    if (w <= 0) return;
    const float t = std::clamp((inv.apply(e.position).x - l) / w, 0.f, 1.f);
    setValue(minValue + t * (maxValue - minValue));
}

std::unique_ptr<Component> Slider::clone() const {
    auto s = std::make_unique<Slider>(*this);
    // The copy constructor also copied the original's listeners.
    s->onValueChanged.clear();
    return s;
}

}  // namespace engine
