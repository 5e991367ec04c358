/*
 * Shows one short message at a time on a panel that is reused. SetTips puts everything back to its
 * resting look, then starts the rise and the fades together; the end of the text's fade hides the
 * node. Hiding leads to onDisable, which restores the resting look again.
 */
#include "frame/UITips.h"

#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "frame/UIManager.h"

void UITips::awake() {
    tipBg_ = find("tipBg");
    engine::Node* text = find("tipBg/txtTips");
    background_ = tipBg_ ? tipBg_->getComponent<engine::Image>() : nullptr;
    txtTips_ = text ? text->getComponent<engine::Text>() : nullptr;
    engine::Node* icon = find("tipBg/imgIcon");
    icon_ = icon ? icon->getComponent<engine::Image>() : nullptr;
    if (!background_ || !txtTips_) engine::Log::error("UITips: the layout lacks tipBg (image) or tipBg/txtTips (text)");
}

void UITips::start() {
    if (auto* manager = UIManager::Instance()) manager->uiTips = this;
    if (tipBg_) tipBg_->setPosition({0, 0, 0});
}

// Uses tipBg_, background_ and txtTips_ unchecked, so callers test the last two first; background_
// is found through tipBg_, so it vouches for that one.
void UITips::rest() {
    tipBg_->setPosition({0, 0, 0});
    background_->color = {0, 0, 0, 1};
    txtTips_->color = {1, 1, 1, 1};
    if (icon_) icon_->color.a = 1;
}

void UITips::SetTips(const std::string& text) {
    if (!background_ || !txtTips_) return;
    // The old toast's animations stop where they are; the new one starts from rest.
    engine::killTweens(tipBg_);
    // This fade carries the completion that hides the node; left running, it would hide the new
    // message early.
    engine::killTweens(txtTips_->node());
    if (icon_) engine::killTweens(icon_->node());
    txtTips_->text = text;
    rest();
    engine::moveTo(tipBg_, {0, kRise, 0}, kRiseSeconds);
    engine::fadeTo(tipBg_, 0, kFadeSeconds).delay(kFadeDelay).ease(engine::Ease::Linear);
    if (icon_) engine::fadeTo(icon_->node(), 0, kFadeSeconds).delay(kFadeDelay).ease(engine::Ease::Linear);
    engine::fadeTo(txtTips_->node(), 0, kFadeSeconds).delay(kFadeDelay).ease(engine::Ease::Linear).onComplete([this] {
        node()->setActive(false);
    });
}

void UITips::onDisable() {
    if (background_ && txtTips_) rest();
}
