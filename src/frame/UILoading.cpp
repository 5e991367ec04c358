/*
 * Fills a progress bar by time alone, then hands over to the start screen. The slider found in
 * awake is driven by the tween from start, whose completion calls Finish.
 */
#include "frame/UILoading.h"

#include "engine/Scene.h"
#include "engine/Slider.h"
#include "engine/Tween.h"
#include "frame/PanelControls.h"
#include "frame/StartScreenContracts.h"
#include "frame/UIManager.h"
#include "frame/UIName.h"

void UILoading::awake() {
    progress_ = PanelControls::Control<engine::Slider>(*this, "Progress");
    scene()->input().multiTouch = false;
}

void UILoading::start() {
    const float from = progress_ ? progress_->value() : 0.f;
    engine::tweenNumber(node(), from, 1.f, kLoadingSeconds, [this](float v) {
        if (progress_) progress_->setValue(v);
    })
        .ease(engine::Ease::Linear)
        .onComplete([this] { Finish(); });
}

void UILoading::Finish() {
    if (auto* manager = UIManager::Instance()) {
        // Fetching a panel makes it the last sibling, so taking the bar second puts it in front of
        // the start screen.
        manager->OpenUI(UIName::UILogin);
        if (auto* bar = manager->GetUIComponent<MainButtonBar>(UIName::UIMainAllButton))
            bar->SetBtnActive(true);
        else
            engine::Log::error("UILoading: the main screen bar could not be made");
    } else {
        engine::Log::error("UILoading: there is no panel manager to open the start screen");
    }
    node()->destroy();
}
