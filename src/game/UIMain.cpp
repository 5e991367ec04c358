/*
 * Runs the round around the moves themselves: it finds the controls, starts and restarts rounds,
 * redraws the score, level and prop displays from the shared PlayerData, and answers the buttons.
 * The card size must be read in awake, because SlotOf spaces the cells by it; start then registers
 * the board, deals the first round and subscribes to events. The first round, the Refresh button
 * and the restart event all go through RestartGame, which defers itself while a deal, move or
 * re-deal runs.
 */
#include "game/UIMain.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "data/DataManager.h"
#include "data/DataPath.h"
#include "data/SaveData.h"
#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Slider.h"
#include "engine/StdCompat.h"
#include "frame/AudioController.h"
#include "engine/Audio.h"
#include "frame/EventManager.h"
#include "frame/EventName.h"
#include "frame/PanelControls.h"
#include "frame/StartScreenContracts.h"
#include "frame/Tool.h"
#include "frame/UIManager.h"
#include "frame/UIName.h"
#include "game/BoardContracts.h"
#include "game/ItemCard.h"
#include "game/ItemPool.h"
#include "sdk/Interstitial.h"
#include "sdk/SDKCustomEventName.h"
#include "sdk/VelkraApp.h"

using PanelControls::Control;

namespace {

constexpr float kScoreCountSeconds = 0.4f;

PlayerData& player() { return DataManager::Instance().playerData; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Controls and lifecycle

void UIMain::awake() {
    FindControls();
    std::string error;
    auto* resources = scene()->services().resources;
    const engine::Prefab* card =
        resources ? resources->prefab(DataPath::CardPrefab, scene()->services().registry, error) : nullptr;
    // Without a size both dimensions stay 0, and SlotOf would set the cells just cardGap apart.
    if (card) {
        cardWidth = card->root.size.x;
        cardHeight = card->root.size.y;
    } else {
        engine::Log::error("UIMain: cannot read the card template's size: " + error);
    }
}

void UIMain::FindControls() {
    itemPool = Control<ItemPool>(*this, "ItemCardPoolPos");
    BtnSpaceShip = Control<engine::Button>(*this, "BtnSpaceShip");
    BtnReturn = Control<engine::Button>(*this, "BG/BtnReturn");
    cardArea = PanelControls::Node(*this, "Center/CardArea");
    spawnPoint = PanelControls::Node(*this, "Center/CardArea/SpawnPoint");
    txtCurScore = Control<engine::Text>(*this, "Top/Level/txtCurScore");
    txtCurScorePoint = PanelControls::Node(*this, "txtCurScorePoint");
    txtCurTargetSize = Control<engine::Text>(*this, "Center/TargetArea/ImgCurTargetSize/txtCurTargetSize");
    txtLevel = Control<engine::Text>(*this, "Top/Level/ImgLevel/txtLevel");
    txtLevelTarget = Control<engine::Text>(*this, "Top/Level/ImgLevelTarget/txtLevelTarget");
    sliderCurExperienceValue = Control<engine::Slider>(*this, "Top/Level/sliderCurExperienceValue");
    BtnReset = Control<engine::Button>(*this, "Center/BtnReset");
    ImgBtnResetTip = PanelControls::Node(*this, "Center/BtnReset/ImgBtnResetTip");
    txtBtnResetTip = Control<engine::Text>(*this, "Center/BtnReset/ImgBtnResetTip/txtBtnResetTip");
    BtnCut = Control<engine::Button>(*this, "Center/BtnCut");
    ImgBtnCutTip = PanelControls::Node(*this, "Center/BtnCut/ImgBtnCutTip");
    txtBtnCutTip = Control<engine::Text>(*this, "Center/BtnCut/ImgBtnCutTip/txtBtnCutTip");
    BtnRefresh = Control<engine::Button>(*this, "Center/BtnRefresh");
    BtnSingIn = Control<engine::Button>(*this, "Center/BtnSingIn");
    CutHint = PanelControls::Node(*this, "Center/CutHint");
}

void UIMain::onEnable() {
    RefreshPropTips();
    RefreshLevelExperience();
    RefreshTopInfo();
    // Checked each time the board is shown, so the sign-in keeps coming up until its date is
    // today's.
    if (!Tool::IsToday(player().lastReciveSignDate)) startSequence("OpenSignIn", OpenSignIn());
}

engine::Sequence UIMain::OpenSignIn() {
    // The panel manager puts the board in front right after showing it; a frame later the
    // sign-in can come over it.
    co_await engine::NextFrame{};
    if (auto* manager = UIManager::Instance()) manager->OpenUI(UIName::UISignIn);
}

void UIMain::start() {
    // Set before the first deal, so code that reaches the board through the manager can find it
    // from then on.
    if (auto* manager = UIManager::Instance()) manager->uiMain = this;
    RestartGame();
    BindButtons();
    EventManager::AddEvent(EventName::OnPlayerDataChange, this, &UIMain::OnPlayerDataChange);
    EventManager::AddEvent(EventName::RestartGame, this, &UIMain::OnRestartGameEvent);
    RefreshTopInfo();
}

// Handlers are added to the buttons, not replaced, so this must run once per board; start does
// that. Missing buttons are skipped.
void UIMain::BindButtons() {
    const auto bind = [this](engine::Button* button, void (UIMain::*handler)()) {
        if (button) button->onClick.add([this, handler] { (this->*handler)(); });
    };
    bind(BtnReturn, &UIMain::OnBtnReturnClick);
    bind(BtnRefresh, &UIMain::OnBtnRefreshClick);
    bind(BtnSingIn, &UIMain::OnBtnSingInClick);
    bind(BtnSpaceShip, &UIMain::OnBtnSpaceShipClick);
    bind(BtnCut, &UIMain::OnBtnCutClick);
    bind(BtnReset, &UIMain::OnBtnResetClick);
}

void UIMain::onDestroy() {
    EventManager::RemoveEvent(EventName::OnPlayerDataChange, this, &UIMain::OnPlayerDataChange);
    EventManager::RemoveEvent(EventName::RestartGame, this, &UIMain::OnRestartGameEvent);
    // Another board may have registered since; its pointer is left alone.
    if (auto* manager = UIManager::Instance(); manager && manager->uiMain == this) manager->uiMain = nullptr;
}

// ---------------------------------------------------------------------------------------------
// The round

void UIMain::RestartGame() {
    if (!IsBoardWhole()) {
        if (!restartPending_) engine::Log::info("RestartGame waits until the board is whole");
        // Several requests during one deal or move collapse into this one flag, so a single
        // restart follows.
        restartPending_ = true;
        return;
    }
    restartPending_ = false;
    engine::Log::warning("RestartGame");
    // The cards are about to leave the grid, so their connectors need no redraw.
    if (isOnClickBtnCut) LeaveCutMode(false);
    for (auto& row : arrayItemCard)
        for (ItemCard*& card : row) {
            if (!card) continue;
            // Connectors are cleared while the view is still alive, and the slot is emptied right
            // after the hand-over, since ReturnToPool may destroy the view.
            card->HideExItem();
            ReturnToPool(card);
            card = nullptr;
        }
    // The records are made and shuffled before the deal sequence starts, so it does not begin on
    // the last round's cards.
    DataManager::Instance().CreateCards();
    DataManager::Instance().Reshuffle();
    startSequence("InitCreateItem", InitCreateItem());

    curTargetSize = 64;
    if (txtCurTargetSize) txtCurTargetSize->text = "64";
    PlayerData& p = player();
    p.CurScore = 0;
    // RefreshTopInfo counts from the number on screen; writing 0 here stops it running down from
    // the last round's score.
    if (txtCurScore) txtCurScore->text = "0";
    p.Level = 1;
    p.CurExperienceValue = 0;
    p.CurLevelExperienceValue = 0;
    // Level must already be 1: this call overwrites the 0 above with that level's own span, 160.
    RefreshLevelExperience();
    isLevelUp = false;
    isPassGame = false;
    RefreshTopInfo();
}

// Call it once all three busy flags are down; with one still up, RestartGame would just set the
// pending flag again, though this still returns true.
bool UIMain::RunPendingRestart() {
    if (!restartPending_) return false;
    RestartGame();
    return true;
}

engine::Vec3 UIMain::GettxtCurScorePoint() const { return txtCurScorePoint ? txtCurScorePoint->position() : engine::Vec3{}; }

void UIMain::RefreshTopInfo() {
    const PlayerData& p = player();
    if (txtCurScore) {
        // The count starts from the figure on screen, not from a stored score, so a change in
        // mid-count carries on without a jump: with "Score:120" shown and CurScore at 200 it runs
        // from 120 to 200. Text with no digits counts from 0.
        const std::string digits = Tool::RemoveNotNumber(txtCurScore->text);
        double shown = 0;
        compat::from_chars(digits.data(), digits.data() + digits.size(), shown);
        scoreTween_.kill();
        engine::Text* text = txtCurScore;
        scoreTween_ = engine::tweenNumber(text->node(), static_cast<float>(shown), static_cast<float>(p.CurScore),
                                          kScoreCountSeconds, [text](float v) {
                                              text->text = "Score:" + std::to_string(static_cast<long long>(v));
                                          });
    }
    if (txtLevel) txtLevel->text = std::to_string(p.Level);
    if (txtLevelTarget) txtLevelTarget->text = std::to_string(static_cast<long long>(p.Level) + 1);
    RefreshPropTips();
}

void UIMain::RefreshLevelExperience() {
    PlayerData& p = player();
    // Levels 0 to 3 index the table, so level 1 needs 160 and level 3 needs 640; every higher
    // level stays at 640. A negative level would index far outside the array once cast to size_t,
    // hence the separate case.
    if (p.Level > 3) {
        p.CurLevelExperienceValue = 640;
    } else if (p.Level < 0) {
        engine::Log::warning("UIMain: level " + std::to_string(p.Level) + " read as level 0");
        p.CurLevelExperienceValue = levelExperience[0];
    } else {
        p.CurLevelExperienceValue = levelExperience[static_cast<std::size_t>(p.Level)];
    }
    if (sliderCurExperienceValue) {
        sliderCurExperienceValue->maxValue = static_cast<float>(p.CurLevelExperienceValue);
        sliderCurExperienceValue->setValue(static_cast<float>(p.CurExperienceValue));
    }
}

// The count text is refreshed even while its badge is hidden, so it is right when the badge
// returns.
void UIMain::RefreshPropTips() {
    const PlayerData& p = player();
    if (ImgBtnResetTip) ImgBtnResetTip->setActive(p.ResetNum > 0);
    if (txtBtnResetTip) txtBtnResetTip->text = std::to_string(p.ResetNum);
    if (ImgBtnCutTip) ImgBtnCutTip->setActive(p.CutNum > 0);
    if (txtBtnCutTip) txtBtnCutTip->text = std::to_string(p.CutNum);
}

// ---------------------------------------------------------------------------------------------
// Buttons and events

void UIMain::OnBtnReturnClick() {
    // Return saves and hides the board, so it is refused while cards are in motion, not queued as
    // a restart is.
    if (!IsBoardWhole()) {
        engine::Log::info("UIMain: Return waits for the board to be whole; ignored");
        return;
    }
    PanelControls::PlaySound(AudioSourceType::UniversalButtonSound);
    VelkraSDK::ShowInterstitialIfReady(SDKCustomEventName::ClickUISettingReturn);
    // The round stays on the board behind the start screen, so the connectors are wanted again.
    if (isOnClickBtnCut) LeaveCutMode(true);
    if (auto* manager = UIManager::Instance()) manager->OpenUI(UIName::UILogin);
    // The bar is raised after OpenUI, so that it ends up above the start screen.
    if (engine::Component* bar = PanelControls::ExistingPanel(UIName::UIMainAllButton)) {
        bar->node()->setAsLastSibling();
        if (auto* buttons = dynamic_cast<MainButtonBar*>(bar)) buttons->SetBtnActive(true);
    }
    SaveData::SavePlayerData();
    node()->setActive(false);
}

void UIMain::OnBtnRefreshClick() {
    PanelControls::PlaySound(AudioSourceType::UniversalButtonSound);
    VelkraSDK::ShowInterstitialIfReady(SDKCustomEventName::ClickUISettingReturn);
    RestartGame();
    if (BtnRefresh) BtnRefresh->interactable = false;
}

void UIMain::OnBtnSingInClick() {
    PanelControls::PlaySound(AudioSourceType::UniversalButtonSound);
    if (auto* manager = UIManager::Instance()) manager->OpenUI(UIName::UISignIn);
}

void UIMain::OnBtnSpaceShipClick() {
    PanelControls::PlaySound(AudioSourceType::UniversalButtonSound);
    auto* ship = BtnSpaceShip ? BtnSpaceShip->node()->getComponent<SpaceShipFlight>() : nullptr;
    if (ship)
        ship->StopSpaceShipMove();
    else
        engine::Log::warning("UIMain: BtnSpaceShip carries no spaceship");
}

void UIMain::OnPlayerDataChange() {
    const UIManager* manager = UIManager::Instance();
    AudioController* sound = manager ? manager->audioController : nullptr;
    if (sound && sound->BGAudioSource && !sound->BGAudioSource->isPlaying()) sound->PlayBGSource();
    RefreshTopInfo();
}

void UIMain::OnRestartGameEvent() {
    engine::Log::info("RestartGame");
    RestartGame();
}

void UIMain::ReturnToPool(ItemCard* card) {
    // A full pool destroys the view; the last tapped card must not be read after that.
    const bool destroyed = !itemPool || static_cast<int>(itemPool->ItemCardPool.size()) >= itemPool->maxCardCount;
    // The condition mirrors the limit in PutItem, so the two must change together; with no pool
    // the view is destroyed as well.
    if (destroyed && card == selectItemCard) selectItemCard = nullptr;
    card->SetBusy(false);
    if (itemPool)
        itemPool->PutItem(card);
    else
        card->node()->destroy();
}

// Rows grow downwards, so y falls. With a 100 x 120 card and a gap of 10, row 1, column 2 lies 220
// to the right of the spawn point and 130 below it.
engine::Vec3 UIMain::SlotOf(int row, int col) const {
    const engine::Vec3 origin = spawnPoint ? spawnPoint->position() : engine::Vec3{};
    return {origin.x + (cardWidth + cardGap) * static_cast<float>(col),
            origin.y - (cardHeight + cardGap) * static_cast<float>(row), 0};
}

void UIMain::SetAllTapEnabled(bool enabled) {
    for (auto& row : arrayItemCard)
        for (ItemCard* card : row)
            if (card) card->SetTapEnabled(enabled);
}

bool UIMain::SetBoardValues(const std::vector<int>& values) {
    // All 25 cells are checked before the first write, so a refusal leaves the board as it was.
    if (!IsBoardWhole() || isOnClickBtnCut || values.size() != RowCount * ColCount) return false;
    for (int r = 0; r < RowCount; ++r)
        for (int c = 0; c < ColCount; ++c)
            if (!arrayItemCard[r][c]) return false;
    for (int r = 0; r < RowCount; ++r)
        for (int c = 0; c < ColCount; ++c) {
            ItemCard* card = arrayItemCard[r][c];
            // Row 2, column 3 reads values[13]. The record is filled before SetPositiveSprite,
            // which draws from it.
            card->ci->size = values[static_cast<std::size_t>(r * ColCount + c)];
            card->ci->ItemCardType = 0;
            card->SetPositiveSprite();
        }
    // New values change which neighbours are equal, so the connectors are worked out afresh.
    CheckItemCardLine();
    return true;
}
