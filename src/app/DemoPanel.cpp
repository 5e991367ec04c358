/*
 * Plays a small merge demo: a click sounds, bounces the button, slides the coin and restarts a
 * countdown in the status text. awake() looks up the nodes that start()'s click handler and the
 * countdown use.
 */
#include "app/DemoPanel.h"

#include "engine/Audio.h"
#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/Tween.h"

namespace app {

// Either lookup may find nothing, so later uses test for null.
void DemoPanel::awake() {
    if (auto* n = find("Card/txtStatus")) status_ = n->getComponent<engine::Text>();
    coin_ = find("Card/imgCoin");
}

void DemoPanel::start() {
    auto* btn = find("Card/btnPlay");
    if (!btn || !btn->getComponent<engine::Button>()) {
        engine::Log::error("DemoPanel: Card/btnPlay missing");
        return;
    }
    btn->getComponent<engine::Button>()->onClick.add([this, btn] {
        ++clicks_;
        if (auto* sound = getComponent<engine::AudioSource>()) sound->play();
        btn->setScale(1.15f);
        engine::scaleTo(btn, 1.f, 0.25f).ease(engine::Ease::OutBack);
        if (coin_) {
            // Ends a slide still running from an earlier click, so that two tweens do not move the
            // coin at once.
            engine::killTweens(coin_);
            coin_->setPosition({-300, coin_->position().y, 0});
            engine::moveTo(coin_, {300, coin_->position().y, 0}, 0.6f).ease(engine::Ease::InOutQuad);
        }
        // Quick clicks leave one countdown writing the text, begun again from 3.
        stopSequence("Countdown");
        startSequence("Countdown", Countdown());
    });
}

// Shows 3, 2 and 1 for 0.25 s each, so the total appears about 0.75 s after the last click.
engine::Sequence DemoPanel::Countdown() {
    for (int i = 3; i > 0; --i) {
        if (status_) status_->text = "Merging in " + std::to_string(i) + "...";
        co_await engine::Wait{0.25};
    }
    if (status_) status_->text = "Merged x" + std::to_string(clicks_);
}

}  // namespace app
