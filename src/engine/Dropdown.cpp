/*
 * Keeps a chosen index within the options, mirrors it into caption nodes, and builds the pop-up
 * list from scratch at each opening. show() puts a full-canvas blocker and then the list under the
 * scene root; a click on either ends in hide(), which destroys both. The two weak handles are the
 * open state, so closing resets them. Picking an item goes through setValue(), which updates the
 * caption before listeners run.
 */
#include "engine/Dropdown.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace engine {

void Dropdown::setValue(int v, bool notify) {
    // With three options, 5 becomes 2 and -1 becomes 0. Empty options are handled apart because
    // std::clamp needs its upper bound not below the lower one.
    v = options.empty() ? 0 : std::clamp(v, 0, int(options.size()) - 1);
    if (v == value_) return;
    value_ = v;
    refreshShownValue();
    if (notify) onValueChanged.invoke(v);
}

void Dropdown::refreshShownValue() {
    if (!node()) return;
    // value_ can point past the end if options shrank since it was set; the caption is then
    // blanked.
    const DropdownOption* o = value_ < int(options.size()) ? &options[std::size_t(value_)] : nullptr;
    if (Node* c = captionPath.empty() ? nullptr : node()->find(captionPath))
        if (auto* t = c->getComponent<Text>()) t->text = o ? o->text : "";
    if (Node* c = captionImagePath.empty() ? nullptr : node()->find(captionImagePath))
        if (auto* i = c->getComponent<Image>()) i->sprite = o ? o->image : "";
}

void Dropdown::onPointerClick(const PointerEvent&) {
    if (!interactable || !node()->activeInHierarchy()) return;
    if (isOpen()) hide();
    else show();
}

void Dropdown::show() {
    if (isOpen() || !node()) return;
    Scene* s = scene();
    Node* blocker = s->createNode("Blocker", s->root());
    blocker->setSize({Scene::kCanvasWidth, Scene::kCanvasHeight});
    // Invisible, but still a raycast target by default, so it catches presses outside the list.
    blocker->addComponent<Image>()->color = {0, 0, 0, 0};
    blocker->addComponent<Button>()->onClick.add([this] { hide(); });
    Node* list = s->createNode("Dropdown List", s->root());
    const Vec2 size = node()->size();
    const Affine world = node()->worldTransform();
    // The middle of the dropdown's bottom edge: for a 200 x 60 node with a centred pivot this is
    // local (0, -30). The list's top-centre pivot then hangs it from that point.
    const Vec2 below = world.apply({(0.5f - node()->pivot().x) * size.x, -node()->pivot().y * size.y});
    list->setPivot({0.5f, 1});
    list->setSize({size.x, size.y * float(options.size())});
    list->setPosition({below.x, below.y, 0});
    list->addComponent<Image>()->color = {1, 1, 1, 1};
    for (std::size_t i = 0; i < options.size(); ++i) {
        Node* item = s->createNode("Item " + std::to_string(i), list);
        item->setPivot({0.5f, 1});
        item->setSize(size);
        item->setPosition({0, -size.y * float(i), 0});
        auto* bg = item->addComponent<Image>();
        bg->color = int(i) == value_ ? Color{0.85f, 0.9f, 1, 1} : Color{1, 1, 1, 1};
        const int index = int(i);
        // Closing comes first, so listeners of onValueChanged find isOpen() false.
        item->addComponent<Button>()->onClick.add([this, index] {
            hide();
            setValue(index);
        });
        float textLeft = 16;
        if (!options[i].image.empty()) {
            Node* icon = s->createNode("Item Image", item);
            icon->setSize({size.y * 0.7f, size.y * 0.7f});
            icon->setPosition({-size.x / 2 + size.y * 0.5f, -size.y / 2, 0});
            auto* img = icon->addComponent<Image>();
            img->sprite = options[i].image;
            img->raycastTarget = false;
            textLeft = size.y;
        }
        Node* label = s->createNode("Item Label", item);
        label->setPivot({0, 0.5f});
        // In a 400 x 80 row the label starts 16 from the left and is 376 wide, or starts at 80 and
        // is 312 wide with an icon.
        label->setSize({size.x - textLeft - 8, size.y});
        label->setPosition({-size.x / 2 + textLeft, -size.y / 2, 0});
        auto* t = label->addComponent<Text>();
        t->text = options[i].text;
        t->color = {0.1f, 0.1f, 0.15f, 1};
        t->align = TextAlign::Left;
        t->fontSize = int(size.y * 0.45f);
        t->raycastTarget = false;
    }
    blocker_ = blocker->weak();
    list_ = list->weak();
}

void Dropdown::hide() {
    if (auto l = list_.lock()) l->destroy();
    if (auto b = blocker_.lock()) b->destroy();
    list_.reset();
    blocker_.reset();
}

std::vector<Node*> Dropdown::items() const {
    std::vector<Node*> out;
    if (auto l = list_.lock())
        for (std::size_t i = 0; i < l->childCount(); ++i) out.push_back(l->child(i));
    return out;
}

std::unique_ptr<Component> Dropdown::clone() const {
    auto d = std::make_unique<Dropdown>(*this);
    d->onValueChanged.clear();
    // Copied handles would make the clone count as open and let its hide() destroy the original's
    // list.
    d->list_.reset();
    d->blocker_.reset();
    return d;
}

}  // namespace engine
