/*
 * Drives the settings panel, which the manager keeps and shows again and again. awake finds the
 * controls, start attaches the listeners once, and onEnable brings everything up to date at each
 * showing. The saved player data is the truth for both switches: a handler flips the flag there,
 * applies it to the audio, redraws the switch and saves. Return and restart wait for the box's
 * closing animation before they change what is on the screen.
 */
#include "frame/UISetting.h"

#include "data/DataManager.h"
#include "data/SaveData.h"
#include "engine/Audio.h"
#include "engine/Graphic.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "engine/Toggle.h"
#include "frame/AudioController.h"
#include "frame/EventManager.h"
#include "frame/EventName.h"
#include "frame/PanelControls.h"
#include "frame/StartScreenContracts.h"
#include "frame/UIManager.h"
#include "frame/UIName.h"
#include "sdk/Interstitial.h"
#include "sdk/SDKCustomEventName.h"
#include "sdk/VelkraApp.h"

using namespace VelkraSDK;

namespace {

// Tells whether the panel lies over a game in progress; it decides which buttons onEnable shows
// and is asked again when one is clicked.
bool BoardIsShown() { return UIManager::Instance()->GetUIActive(UIName::UIMain); }

// A switch is drawn by two child nodes of which one is active at a time; a missing toggle or child
// is passed over.
void ShowOnOff(engine::Toggle* toggle, bool on) {
    if (!toggle) return;
    if (engine::Node* n = toggle->node()->find("ON")) n->setActive(on);
    if (engine::Node* n = toggle->node()->find("OFF")) n->setActive(!on);
}

}  // namespace

void UISetting::awake() {
    bg_ = PanelControls::Node(*this, "BG");
    btnReturn_ = PanelControls::Node(*this, "BG/BtnReturn");
    btnRestart_ = PanelControls::Node(*this, "BG/BtnRestart");
    btnInstall_ = PanelControls::Node(*this, "BG/BtnInstall");
    toggleSound_ = PanelControls::Control<engine::Toggle>(*this, "BG/ToggleSound");
    toggleMusic_ = PanelControls::Control<engine::Toggle>(*this, "BG/ToggleMusic");
    // onDestroy removes this with the same event, object and method; otherwise the event would
    // still point at a destroyed panel.
    EventManager::AddEvent(EventName::OnUISettingBtnReturnShowInterstitialAd, this,
                           &UISetting::OnUISettingBtnReturnShowInterstitialAd);
}

void UISetting::onDestroy() {
    EventManager::RemoveEvent(EventName::OnUISettingBtnReturnShowInterstitialAd, this,
                              &UISetting::OnUISettingBtnReturnShowInterstitialAd);
}

void UISetting::onEnable() {
    VelkraApp::CustomEvent(std::string(SDKCustomEventName::OpenUISetting), "1");
    PanelControls::OpenBox(bg_);
    const PlayerData& player = DataManager::Instance().playerData;
    // The change handlers flip the saved flag instead of taking the toggle's value, so bringing
    // the toggle in line here must not reach them: it would reverse the setting just by opening
    // the panel.
    if (toggleSound_) toggleSound_->setIsOn(player.isonToggleSound, false);
    if (toggleMusic_) toggleMusic_->setIsOn(player.isonToggleMusic, false);
    const bool overBoard = BoardIsShown();
    if (btnReturn_) btnReturn_->setActive(overBoard);
    if (btnRestart_) btnRestart_->setActive(overBoard);
    const engine::Platform* platform = scene()->services().platform;
    // Asked anew at each showing, since the offer can be used up between two of them.
    if (btnInstall_) btnInstall_->setActive(platform && platform->installOffered());
    ShowSwitchState();
}

// Listeners are added here and not in onEnable, which runs at every showing and would add them
// again, so that one click would act several times.
void UISetting::start() {
    PanelControls::OnClick(*this, "BG/BtnClose", [this] { OnBtnCloseClick(); });
    PanelControls::OnClick(*this, "BG/BtnReturn", [this] { OnBtnReturnClick(); });
    PanelControls::OnClick(*this, "BG/BtnRestart", [this] { OnBtnRestartClick(); });
    PanelControls::OnClick(*this, "BG/BtnInstall", [this] { OnBtnInstallClick(); });
    if (toggleSound_) toggleSound_->onValueChanged.add([this](bool) { OnToggleSoundChange(); });
    if (toggleMusic_) toggleMusic_->onValueChanged.add([this](bool) { OnToggleMusicChange(); });
    if (auto* id = PanelControls::Control<engine::Text>(*this, "BG/txtUserID")) {
        const engine::Platform* platform = scene()->services().platform;
        id->text = "User ID: " + (platform ? platform->deviceId() : std::string("unknown"));
    }
}

// Draws from the saved flags, so the handlers call it after their flip.
void UISetting::ShowSwitchState() {
    const PlayerData& player = DataManager::Instance().playerData;
    ShowOnOff(toggleSound_, player.isonToggleSound);
    ShowOnOff(toggleMusic_, player.isonToggleMusic);
}

void UISetting::OnBtnCloseClick() {
    PanelControls::PlaySound(AudioSourceType::UniversalButtonSound);
    // The node is only hidden, so the manager's table keeps a valid panel for the next opening.
    PanelControls::CloseBox(bg_, [this] { node()->setActive(false); });
}

void UISetting::OnBtnReturnClick() {
    PanelControls::PlaySound(AudioSourceType::UniversalButtonSound);
    if (!BoardIsShown()) return;
    VelkraSDK::ShowInterstitialIfReady(SDKCustomEventName::ClickUISettingReturn);
    // The start screen and its button bar are brought up before the board is hidden, and this
    // panel goes last, after everything that had to happen in its callback.
    PanelControls::CloseBox(bg_, [this] {
        UIManager& manager = *UIManager::Instance();
        manager.OpenUI(UIName::UILogin);
        if (auto* bar = manager.GetUIComponent<MainButtonBar>(UIName::UIMainAllButton)) bar->SetBtnActive(true);
        SaveData::SavePlayerData();
        if (auto* board = PanelControls::ExistingPanel(UIName::UIMain)) board->node()->setActive(false);
        node()->setActive(false);
    });
}

void UISetting::OnBtnRestartClick() {
    PanelControls::PlaySound(AudioSourceType::UniversalButtonSound);
    if (!BoardIsShown()) return;
    VelkraSDK::ShowInterstitialIfReady(SDKCustomEventName::ClickUISettingRestart);
    // The restart is dispatched when the box has closed, so the new game does not begin behind a
    // panel still on its way out.
    PanelControls::CloseBox(bg_, [this] {
        EventManager::DispatchEvent(EventName::RestartGame);
        node()->setActive(false);
    });
}

void UISetting::OnBtnInstallClick() {
    PanelControls::PlaySound(AudioSourceType::UniversalButtonSound);
    if (engine::Platform* platform = scene()->services().platform) platform->install();
    if (btnInstall_) btnInstall_->setActive(false);  // the system's offer is used up once asked
}

void UISetting::OnToggleSoundChange() {
    PanelControls::PlaySound(AudioSourceType::UniversalButtonSound);
    PlayerData& player = DataManager::Instance().playerData;
    // The new state comes from the flag, not from the event's value, so each change must arrive
    // here exactly once. With the flag at true, a click makes it false and the volume 0.
    player.isonToggleSound = !player.isonToggleSound;
    if (auto* audio = UIManager::Instance()->audioController; audio && audio->OtherAudioSource)
        audio->OtherAudioSource->setVolume(player.isonToggleSound ? 1.f : 0.f);
    ShowSwitchState();
    SaveData::SavePlayerData();
}

void UISetting::OnToggleMusicChange() {
    PanelControls::PlaySound(AudioSourceType::UniversalButtonSound);
    PlayerData& player = DataManager::Instance().playerData;
    // Flipped before ApplySettings, which gets no argument and has to find the new value in the
    // saved data.
    player.isonToggleMusic = !player.isonToggleMusic;
    if (auto* audio = UIManager::Instance()->audioController) audio->ApplySettings();
    ShowSwitchState();
    SaveData::SavePlayerData();
}

void UISetting::OnUISettingBtnReturnShowInterstitialAd() {
    engine::Log::info("OnUISettingBtnReturnShowInterstitialAd");
}
