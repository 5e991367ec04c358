/*
 * Flies one reward icon to the marker of its kind and hides the overlay on arrival. The overlay
 * has to be enabled before SetIconId runs, because onEnable stops the tweens and hides the icon
 * that SetIconId then shows.
 */
#include "rewards/UIRewardAnimation.h"

#include <string>

#include "engine/Graphic.h"
#include "engine/Tween.h"
#include "frame/PanelControls.h"

namespace {

struct FlyKind {
    const char* sprite;
    const char* marker;
};

FlyKind KindOf(int kind) {
    switch (kind) {
        case 2: return {"Paypal", "trsPaypalPoint"};
        case 3: return {"Reset", "trsResetPoint"};
        case 4: return {"Cut", "trsCutPoint"};
        default: return {"Coin", "trsCoinPoint"};
    }
}

}  // namespace

void UIRewardAnimation::awake() {
    imgRewardIcon_ = PanelControls::Control<engine::Image>(*this, "imgRewardIcon");
    icon_ = imgRewardIcon_ ? imgRewardIcon_->node() : nullptr;
    if (icon_) iconStartPosition = icon_->worldPosition();
    for (const int kind : {1, 2, 3, 4}) PanelControls::Node(*this, KindOf(kind).marker);
}

void UIRewardAnimation::onEnable() {
    if (!icon_) return;
    Rest();
    icon_->setActive(false);
}

// The tweens are stopped first; one still running would write over the position and scale set
// here.
void UIRewardAnimation::Rest() {
    engine::killTweens(icon_);
    // The start is kept in world space and converted at each use, so it stays right when the
    // parent has moved or been scaled.
    icon_->setPosition(toIconParent(iconStartPosition));
    icon_->setScale(1.f);
}

// With a parent at (100, 50) scaled by 2, world (300, 250) becomes local (100, 100). Without a
// parent, or with one whose transform has no inverse, the world point is used unchanged.
engine::Vec3 UIRewardAnimation::toIconParent(engine::Vec2 world) const {
    engine::Affine toLocal;
    if (!icon_->parent() || !icon_->parent()->worldTransform().inverse(toLocal)) return {world.x, world.y, 0};
    const engine::Vec2 local = toLocal.apply(world);
    return {local.x, local.y, icon_->position().z};
}

void UIRewardAnimation::SetIconId(int kind) {
    if (!icon_) return;
    // A fly-in that is still on its way gives way to the new one.
    Rest();
    const FlyKind fly = KindOf(kind);
    engine::Node* marker = find(fly.marker);
    imgRewardIcon_->sprite = std::string("Image/RewardIcon/") + fly.sprite;
    icon_->setActive(true);
    const float seconds = PanelControls::OpenCloseSeconds();
    engine::scaleTo(icon_, 0.f, seconds);
    // With no marker the icon shrinks where it stands, and the overlay still gets hidden at the
    // end.
    const engine::Vec3 target = marker ? toIconParent(marker->worldPosition()) : icon_->position();
    engine::moveTo(icon_, target, seconds).onComplete([this] { node()->setActive(false); });
}
