#include "sdkhost/HostOverlay.h"

#include <cmath>
#include <string>

#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/Scene.h"

namespace {

engine::Node* makeNode(engine::Scene& scene, const char* name, engine::Node* parent, engine::Vec3 position,
                       engine::Vec2 size) {
    engine::Node* n = scene.createNode(name, parent);
    n->setPosition(position);
    n->setSize(size);
    return n;
}

engine::Text* addText(engine::Node* n, int fontSize, engine::Color color) {
    auto* text = n->addComponent<engine::Text>();
    text->fontSize = fontSize;
    text->color = color;
    text->raycastTarget = false;
    return text;
}

// A button with a label child "txtLabel".
engine::Node* makeButton(engine::Scene& scene, const char* name, engine::Node* parent, engine::Vec3 position,
                         engine::Vec2 size, engine::Color color, const char* label, std::function<void()> onClick) {
    engine::Node* n = makeNode(scene, name, parent, position, size);
    n->addComponent<engine::Image>()->color = color;
    n->addComponent<engine::Button>()->onClick.add(std::move(onClick));
    addText(makeNode(scene, "txtLabel", n, {0, 0, 0}, size), 44, {1, 1, 1, 1})->text = label;
    return n;
}

}  // namespace

void HostOverlay::awake() {
    engine::Scene& scene = *this->scene();
    overlay_ = makeNode(scene, "Overlay", node(), {0, 0, 0}, {engine::Scene::kCanvasWidth, engine::Scene::kCanvasHeight});
    // The backdrop catches every touch, so nothing of the game below reacts while an ad shows.
    overlay_->addComponent<engine::Image>()->color = {0.05f, 0.05f, 0.1f, 0.96f};
    title_ = addText(makeNode(scene, "txtTitle", overlay_, {0, 600, 0}, {1000, 140}), 64, {1, 1, 1, 1});
    title_->bold = true;
    detail_ = addText(makeNode(scene, "txtDetail", overlay_, {0, 420, 0}, {1000, 160}), 48, {0.85f, 0.85f, 0.9f, 1});

    std::weak_ptr<SdkHost> host = host_;
    makeButton(scene, "btnClose", overlay_, {420, 840, 0}, {140, 100}, {0.4f, 0.4f, 0.45f, 1}, "X", [host] {
        if (auto h = host.lock()) h->closeShowing();
    });
    for (std::size_t i = 0; i < 3; ++i) {
        auto* button = makeButton(scene, ("btnOffer" + std::to_string(i)).c_str(), overlay_,
                                  {0, 150.f - 200.f * static_cast<float>(i), 0}, {900, 160}, {0.16f, 0.55f, 0.3f, 1}, "",
                                  [host, i] {
                                      if (auto h = host.lock()) h->completeOffer(i);
                                  });
        offerButtons_.push_back(button);
    }
    overlay_->setActive(false);
}

void HostOverlay::update(float dt) {
    host_->advance(dt);
    refresh();
}

void HostOverlay::refresh() {
    const auto show = host_->showing();
    const bool visible = show.what != SdkHost::Showing::Nothing;
    if (visible && !overlay_->activeSelf()) node()->setAsLastSibling();
    overlay_->setActive(visible);
    if (!visible) return;

    const int seconds = static_cast<int>(std::ceil(show.secondsLeft));
    const auto settings = host_->settings();
    const bool wall = show.what == SdkHost::Showing::Offerwall;
    switch (show.what) {
        case SdkHost::Showing::RewardedVideo:
            title_->text = "Rewarded video";
            detail_->text = "Reward in " + std::to_string(seconds) + " s";
            break;
        case SdkHost::Showing::Interstitial:
            title_->text = "Advertisement";
            detail_->text = "Closes in " + std::to_string(seconds) + " s";
            break;
        default:
            title_->text = show.wall == VelkraSDK::OfferWallType::Tapjoy ? "Tapjoy offers" : "IronSource offers";
            detail_->text = show.hasOffers ? "Complete an offer to earn coins" : "No offers available right now";
            break;
    }
    for (std::size_t i = 0; i < offerButtons_.size(); ++i) {
        const bool shown = wall && show.hasOffers && i < settings.offers.size();
        offerButtons_[i]->setActive(shown);
        if (shown)
            offerButtons_[i]->find("txtLabel")->getComponent<engine::Text>()->text =
                settings.offers[i].title + "  +" + std::to_string(settings.offers[i].coins);
    }
}
