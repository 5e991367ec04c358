/*
 * Builds the overlay's nodes once in awake(), then on each update moves the host's time on and
 * copies the host's state into the widgets. Button presses go the other way: they call the host,
 * and the picture changes when refresh() next reads the new state. What is showing is therefore
 * decided by the host alone, and the widgets only mirror it.
 */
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

// Labels are no raycast targets, so a press on a button's text is left to the button's image.
engine::Text* addText(engine::Node* n, int fontSize, engine::Color color) {
    auto* text = n->addComponent<engine::Text>();
    text->fontSize = fontSize;
    text->color = color;
    text->raycastTarget = false;
    return text;
}

// Images ignore touches unless asked: the backdrop and the buttons pass true, while the card and
// the icons leave it false.
engine::Image* addImage(engine::Node* n, const char* sprite, bool raycast = false) {
    auto* image = n->addComponent<engine::Image>();
    image->sprite = sprite;
    image->raycastTarget = raycast;
    return image;
}

// A game-styled button (a sprite of the game's own) with a bold label child "txtLabel".
engine::Node* makeButton(engine::Scene& scene, const char* name, engine::Node* parent, engine::Vec3 position,
                         engine::Vec2 size, const char* sprite, const char* label, std::function<void()> onClick) {
    engine::Node* n = makeNode(scene, name, parent, position, size);
    addImage(n, sprite, true);
    n->addComponent<engine::Button>()->onClick.add(std::move(onClick));
    // Right of the icon the offer buttons carry at their left end.
    engine::Text* text = addText(makeNode(scene, "txtLabel", n, {50, 4, 0}, {size.x - 180, size.y}), 40, {1, 1, 1, 1});
    text->text = label;
    text->bold = true;
    return n;
}

constexpr engine::Color kTitle{0.54f, 0.35f, 0.17f, 1}, kDetail{0.29f, 0.31f, 0.41f, 1};

}  // namespace

// Drawn in the game's style: its night backdrop, a cream card with a brown title, the round close
// button, green offer buttons with a coin.
void HostOverlay::awake() {
    engine::Scene& scene = *this->scene();
    overlay_ = makeNode(scene, "Overlay", node(), {0, 0, 0}, {engine::Scene::kCanvasWidth, engine::Scene::kCanvasHeight});
    // The backdrop catches every touch, so nothing of the game below reacts while an ad shows.
    addImage(overlay_, "Image/Board/bg", true);
    addImage(makeNode(scene, "imgCard", overlay_, {0, 330, 0}, {940, 760}), "Image/Panel/card");
    title_ = addText(makeNode(scene, "txtTitle", overlay_, {0, 632, 0}, {760, 110}), 60, kTitle);
    icon_ = addImage(makeNode(scene, "imgIcon", overlay_, {0, 450, 0}, {200, 160}), "Image/Panel/video");
    title_->bold = true;
    detail_ = addText(makeNode(scene, "txtDetail", overlay_, {0, 220, 0}, {840, 150}), 48, kDetail);

    // The click handlers hold the host weakly, so the buttons do not keep it alive and a press
    // after it is gone does nothing.
    std::weak_ptr<SdkHost> host = host_;
    engine::Node* close = makeNode(scene, "btnClose", overlay_, {440, 700, 0}, {110, 110});
    addImage(close, "Image/UI/close", true);
    close->addComponent<engine::Button>()->onClick.add([host] {
        if (auto h = host.lock()) h->closeShowing();
    });
    // Three buttons are made up front and reused for whatever the settings offer; with more than
    // three offers, the first three show. Their centres lie at y -200, -390 and -580, and at 160
    // high they leave a gap of 30 between them.
    for (std::size_t i = 0; i < 3; ++i) {
        auto* button = makeButton(scene, ("btnOffer" + std::to_string(i)).c_str(), overlay_,
                                  {0, -200.f - 190.f * static_cast<float>(i), 0}, {880, 160}, "Image/UI/button_green", "",
                                  [host, i] {
                                      // The button's index is also the offer's index: refresh()
                                      // labels button i from offers[i], so the two must keep the
                                      // same order.
                                      if (auto h = host.lock()) h->completeOffer(i);
                                  });
        addImage(makeNode(scene, "imgCoin", button, {-370, 6, 0}, {84, 84}), "Image/RewardIcon/Coin");
        offerButtons_.push_back(button);
    }
    // Starts hidden, so refresh() sees a change the first time something shows.
    overlay_->setActive(false);
}

void HostOverlay::update(float dt) {
    // Time moves first, so the picture drawn below already includes this step.
    host_->advance(dt);
    refresh();
}

void HostOverlay::refresh() {
    const auto show = host_->showing();
    const bool visible = show.what != SdkHost::Showing::Nothing;
    // Must be tested before setActive(): only the change from hidden to visible brings the node to
    // the front, not every frame.
    if (visible && !overlay_->activeSelf()) node()->setAsLastSibling();
    overlay_->setActive(visible);
    if (!visible) return;

    // Rounded up, so 4.2 seconds left reads as 5 and 0 appears only once the countdown has run
    // out.
    const int seconds = static_cast<int>(std::ceil(show.secondsLeft));
    const auto settings = host_->settings();
    const bool wall = show.what == SdkHost::Showing::Offerwall;
    switch (show.what) {
        case SdkHost::Showing::RewardedVideo:
            icon_->sprite = "Image/Panel/video";
            title_->text = "Rewarded video";
            detail_->text = "Reward in " + std::to_string(seconds) + " s";
            break;
        case SdkHost::Showing::Interstitial:
            icon_->sprite = "Image/Offers/gift";
            title_->text = "Advertisement";
            detail_->text = "Closes in " + std::to_string(seconds) + " s";
            break;
        // Nothing has already returned above, so this branch is the offerwall's.
        default:
            icon_->sprite = "Image/Offers/gem";
            title_->text = show.wall == VelkraSDK::OfferWallType::Tapjoy ? "Tapjoy offers" : "IronSource offers";
            detail_->text = show.hasOffers ? "Complete an offer to earn coins" : "No offers available right now";
            break;
    }
    for (std::size_t i = 0; i < offerButtons_.size(); ++i) {
        // An advertisement hides every offer button, and so does a wall without offers. With two
        // offers configured, buttons 0 and 1 show and button 2 hides; the size test also keeps the
        // index below in range.
        const bool shown = wall && show.hasOffers && i < settings.offers.size();
        offerButtons_[i]->setActive(shown);
        if (shown)
            offerButtons_[i]->find("txtLabel")->getComponent<engine::Text>()->text =
                settings.offers[i].title + "  +" + std::to_string(settings.offers[i].coins);
    }
}
