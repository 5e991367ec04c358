/*
 * Runs the start screen and decides how a game is entered. Setup in start covers the notice, the
 * day count and the buttons; after that the handlers work from the board pointer in UIManager and
 * the score in the player record. Play and the resume button both reach the board through
 * ShowBoard, but only Play dispatches RestartGame.
 */
#include "frame/UILogin.h"

#include "data/DataManager.h"
#include "data/DateText.h"
#include "data/SaveData.h"
#include "engine/WallClock.h"
#include "frame/EventManager.h"
#include "frame/EventName.h"
#include "frame/GameConfigData.h"
#include "frame/PanelControls.h"
#include "frame/StartScreenContracts.h"
#include "frame/Tool.h"
#include "frame/UIManager.h"
#include "frame/UIName.h"
#include "sdk/SDKCustomEventName.h"
#include "sdk/VelkraApp.h"

using namespace VelkraSDK;

namespace {

bool NoticeIsDue() {
    const PlayerData& player = DataManager::Instance().playerData;
    return !player.isOrganic && player.isFirstLogin;
}

}  // namespace

void UILogin::start() {
    // The attribution result may come before or after this screen starts. The check below covers a
    // result already in the record, and the event covers a later one.
    EventManager::AddEvent(EventName::IsOrganic, this, &UILogin::OnIsOrganic);
    if (NoticeIsDue()) UIManager::Instance()->OpenUI(UIName::UINotice);

    PlayerData& player = DataManager::Instance().playerData;
    // Several starts on one day add a single day, because the first one moves lastSignDate to now.
    // An empty date is not today, so a new player's first start counts.
    if (!Tool::IsToday(player.lastSignDate)) {
        player.gameDays += 1;
        player.lastSignDate = DateText::Now();
        DataManager::Instance().GetAllTask();
        SaveData::SaveTaskData();
    }

    UIManager::Instance()->uiLogin = this;
    GameConfigData::Instance().Init();

    uiPlayTips_ = PanelControls::Node(*this, "UIPlayTips");
    PanelControls::OnClick(*this, "Bottom/BtnPlay", [this] { OnBtnPlayClick(); });
    PanelControls::OnClick(*this, "BtnSetting", [this] { OnBtnSettingClick(); });
    PanelControls::OnClick(*this, "UIPlayTips/BG/BtnRestart", [this] { OnBtnRestartClick(); });
    PanelControls::OnClick(*this, "UIPlayTips/BG/BtnContinue", [this] { OnBtnContinueClick(); });
    // Play makes no sound itself, since OnBtnPlayClick has already played it, so this button plays
    // its own.
    PanelControls::OnClick(*this, "UIPlayTips/BG/BtnNewGame", [this] {
        PanelControls::PlaySound(AudioSourceType::UniversalButtonSound);
        Play();
    });
}

void UILogin::onDestroy() {
    EventManager::RemoveEvent(EventName::IsOrganic, this, &UILogin::OnIsOrganic);
    // The pointer is cleared only while it still names this screen, so another screen that has
    // registered since keeps its place.
    if (auto* manager = UIManager::Instance(); manager && manager->uiLogin == this) manager->uiLogin = nullptr;
}

void UILogin::OnIsOrganic() {
    if (NoticeIsDue()) UIManager::Instance()->OpenUI(UIName::UINotice);
}

void UILogin::OnBtnPlayClick() {
    PanelControls::PlaySound(AudioSourceType::UniversalButtonSound);
    // A round left on the board (it has scored) is not thrown away without asking.
    if (UIManager::Instance()->uiMain && DataManager::Instance().playerData.CurScore > 0 && uiPlayTips_) {
        uiPlayTips_->setActive(true);
        return;
    }
    // Reached when there is no board, the score is 0, or the layout lacks the choice box.
    Play();
}

void UILogin::Play() {
    // Must be read before ShowBoard opens the board: afterwards an old board could not be told
    // from a new one, and only an old one is sent RestartGame.
    const bool boardExisted = UIManager::Instance()->uiMain != nullptr;
    ShowBoard();
    if (boardExisted) EventManager::DispatchEvent(EventName::RestartGame);
    VelkraApp::LevelEvent("1", EventValue::ENTER);
}

void UILogin::ShowBoard() {
    UIManager& manager = *UIManager::Instance();
    DataManager::Instance().dtCDTime = engine::WallClock::now();
    manager.OpenUI(UIName::UIMain);
    if (auto* bar = manager.GetUIComponent<MainButtonBar>(UIName::UIMainAllButton)) bar->SetBtnActive(false);
    if (uiPlayTips_) uiPlayTips_->setActive(false);
    // Hidden rather than destroyed, so the panel stays in the manager's uis and the next OpenUI
    // shows it again.
    node()->setActive(false);
}

// Sends no RestartGame, which is what sets resuming apart from Play.
void UILogin::OnBtnRestartClick() { ShowBoard(); }

void UILogin::OnBtnContinueClick() {
    if (!VelkraApp::RewardAdIsReady()) UIManager::Instance()->ShowTips("NO ADS");
    VelkraApp::ShowRewardVideoAd(std::make_shared<OnRewardListener>([] {
        VelkraApp::CustomEvent(std::string(SDKCustomEventName::ClickUILoginBtnContinue), "1");
        // Queued for UIManager::update, so the handlers run on the main thread whichever thread
        // reports the reward.
        EventManager::MainThreadDispatchEvent(EventName::UILoginBtnContinue);
    }));
}

void UILogin::OnBtnSettingClick() {
    UIManager::Instance()->OpenUI(UIName::UISetting);
    PanelControls::PlaySound(AudioSourceType::UniversalButtonSound);
}
