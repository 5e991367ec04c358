/*
 * Fills the end-of-round panel and carries out its two exits. Controls are found in awake, the
 * score is read from the player data whenever the panel is enabled, and the caller picks the
 * outcome with SetUIState and the target with SetTxtCurTarget. Restart raises the event that
 * UIMain listens for; return hides the board and opens the start screen. Both exits hide this
 * panel last.
 */
#include "game/UIGameOver.h"

#include "data/DataManager.h"
#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "frame/EventManager.h"
#include "frame/EventName.h"
#include "frame/PanelControls.h"
#include "frame/StartScreenContracts.h"
#include "frame/UIManager.h"
#include "frame/UIName.h"
#include "game/UIMain.h"
#include "sdk/Interstitial.h"
#include "sdk/SDKCustomEventName.h"
#include "sdk/VelkraApp.h"

using PanelControls::Control;
using VelkraSDK::VelkraApp;

namespace {

constexpr float kBurstSeconds = 0.4f, kGlowSeconds = 1.2f, kFadeSeconds = 0.5f;  // the 2048 celebration
constexpr float kBurstTurn = 60;                                                  // degrees the rays turn

}  // namespace

void UIGameOver::awake() {
    txtCurScore = Control<engine::Text>(*this, "BG/txtCurScore");
    txtTitle = Control<engine::Text>(*this, "BG/txtTitle");
    imgIcon = PanelControls::Node(*this, "BG/imgIcon");
    txtCurTarget = Control<engine::Text>(*this, "BG/imgIcon/txtCurTarget");
    Celebrate = PanelControls::Node(*this, "Celebrate");
}

void UIGameOver::onEnable() {
    if (txtCurScore) txtCurScore->text = std::to_string(DataManager::Instance().playerData.CurScore);
    VelkraApp::LevelEvent("1", VelkraSDK::EventValue::FAIL);
    VelkraApp::CustomEvent(std::string(SDKCustomEventName::OpenGameOver), "1");
}

void UIGameOver::start() {
    PanelControls::OnClick(*this, "BG/BtnRestart", [this] { OnBtnRestartClick(); });
    PanelControls::OnClick(*this, "BG/BtnReturn", [this] { OnBtnReturnClick(); });
}

// Zero is a lost round, every other value a made 2048. The title changes even where the rays are
// absent.
void UIGameOver::SetUIState(int state) {
    if (txtTitle) txtTitle->text = state == 0 ? "FALL" : "REACH THE 2048";
    if (!Celebrate) return;
    // A second call may come while the rays still run; the old tweens would go on driving scale,
    // rotation and alpha against the new values.
    engine::killTweens(Celebrate);
    Celebrate->setActive(state != 0);
    if (state == 0) return;
    // A short burst for a made 2048: the rays open out and turn, then fade behind the card.
    Celebrate->setScale({0.4f, 0.4f, 1});
    // A finished run ends at 60 degrees and alpha 0, so both are put back before the rays play
    // again.
    Celebrate->setRotation(0);
    if (auto* rays = Celebrate->getComponent<engine::Image>()) rays->color.a = 1;
    engine::scaleTo(Celebrate, 1.f, kBurstSeconds).ease(engine::Ease::OutBack);
    // The turn spans the burst and the glow, 0.4 + 1.2 = 1.6 s; the fade starts there and the node
    // is hidden at 2.1 s.
    engine::rotateTo(Celebrate, kBurstTurn, kBurstSeconds + kGlowSeconds).ease(engine::Ease::Linear);
    engine::fadeTo(Celebrate, 0, kFadeSeconds).delay(kBurstSeconds + kGlowSeconds).onComplete([this] {
        Celebrate->setActive(false);
    });
}

void UIGameOver::SetTxtCurTarget(const std::string& text) {
    if (txtCurTarget) txtCurTarget->text = text;
}

void UIGameOver::OnBtnRestartClick() {
    PanelControls::PlaySound(AudioSourceType::UniversalButtonSound);
    VelkraSDK::ShowInterstitialIfReady(SDKCustomEventName::ClickGameOverRestart);
    // UIMain may put the new round off until its board is whole, so this panel can close before
    // the cards are dealt again.
    EventManager::DispatchEvent(EventName::RestartGame);
    node()->setActive(false);
}

void UIGameOver::OnBtnReturnClick() {
    PanelControls::PlaySound(AudioSourceType::UniversalButtonSound);
    VelkraSDK::ShowInterstitialIfReady(SDKCustomEventName::ClickGameOverReturn);
    auto* manager = UIManager::Instance();
    if (manager && manager->uiMain) manager->uiMain->node()->setActive(false);
    if (manager) manager->OpenUI(UIName::UILogin);
    // The start screen keeps its reward buttons, as after the board's own return (no save here).
    if (engine::Component* bar = PanelControls::ExistingPanel(UIName::UIMainAllButton)) {
        bar->node()->setAsLastSibling();
        if (auto* buttons = dynamic_cast<MainButtonBar*>(bar)) buttons->SetBtnActive(true);
    }
    node()->setActive(false);
}
