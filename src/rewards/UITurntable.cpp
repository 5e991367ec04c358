/*
 * Runs the prize wheel from the press to the opening of the prize panel. A press uses up a stored
 * turn or asks for a video, whose callback comes back as the OnStartTruntable event; both lead to
 * Spin, which draws the sector and angle before the wheel moves. When the turn ends,
 * GrantSpinPrize works out the prize from that angle and leaves it in TurntableData for the panel.
 * TurntableData::prizePending is raised at the start of a spin and blocks further spins, and paid
 * spins that meet it are counted in spinsOwed_.
 */
#include "rewards/UITurntable.h"

#include <array>
#include <string>

#include "data/DataManager.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "frame/EventManager.h"
#include "frame/EventName.h"
#include "frame/PanelControls.h"
#include "frame/TurntableData.h"
#include "frame/UIManager.h"
#include "frame/UIName.h"
#include "rewards/NumberForm.h"
#include "rewards/UITurntableGift.h"
#include "sdk/SDKCustomEventName.h"
#include "sdk/VelkraApp.h"

using namespace VelkraSDK;

namespace {

constexpr float kLabelBesideIcon = 40;  // the start label's x while the video icon shows
constexpr float kPointerKick = 12, kPointerSettle = 0.45f;  // degrees, seconds

// The prizes of the eight sectors, counter-clockwise from the pointer as the wheel's art shows them.
struct SectorPrize {
    // GrantSpinPrize compares this text: "Coin" and "PayPal" have their own branches, and any
    // other type is paid as a prop.
    const char* type;
    int minCoins, maxCoins;  // coin sectors only
};
// The index times 45 is the sector's first degree, so the order here must match the wheel's art,
// the draw table and the numbered Sector nodes.
constexpr std::array<SectorPrize, 8> kSectors{{
    {"Coin", 50, 100},
    {"Reset", 0, 0},
    {"PayPal", 0, 0},
    {"Cut", 0, 0},
    {"Coin", 200, 300},
    {"PayPal", 0, 0},
    {"Coin", 300, 400},
    {"PayPal", 0, 0},
}};

// Draws r up to each sector's last value: 12, 14, 12, 14, 12, 12, 12 and 12 in a hundred.
constexpr std::array<int, 8> kSectorDrawEnds{12, 26, 38, 52, 64, 76, 88, 100};

}  // namespace

// Turns a draw of 1 to 100 into the first degree of a sector. A draw of 30 is past 12 and 26 but
// within 38, so it gives sector 2 and 90 degrees; 12 still gives 0 and 13 gives 45. A draw above
// 100 falls to the last sector.
int UITurntable::SectorStart(int r) {
    for (std::size_t sector = 0; sector < kSectorDrawEnds.size(); ++sector)
        if (r <= kSectorDrawEnds[sector]) return static_cast<int>(sector) * 45;
    return 315;
}

// For a draw of 0 to 9 this gives one prop in five cases of ten, two in three and three in two.
int UITurntable::PropCount(int c) { return c <= 4 ? 1 : c <= 7 ? 2 : 3; }

void UITurntable::awake() {
    btnStart_ = PanelControls::Node(*this, "BtnStart");
    imgPlay = PanelControls::Node(*this, "BtnStart/ImgPlay");
    txtStart = PanelControls::Node(*this, "BtnStart/txtStart");
    wheel_ = PanelControls::Node(*this, "ImgInTheTurntable");
    pointer_ = find("ImgPointer");
    for (std::size_t i = 0; wheel_ && i < lit_.size(); ++i) lit_[i] = wheel_->find("Sector" + std::to_string(i) + "/imgLit");
    PanelControls::Node(*this, "BtnClose");
}

void UITurntable::onEnable() {
    VelkraApp::CustomEvent(std::string(SDKCustomEventName::OpenTurntable), "1");
    OnTurntableImgPlayChange(DataManager::Instance().playerData.truntableTimes <= 0);
    // A video that ended without its reward never answers; showing the wheel again frees the start
    // button unless the wheel is turning.
    if (!spin_.isActive()) isOnclickBtnStart = false;
}

void UITurntable::update(float) {
    // Checked each frame because prizePending is shared state that this class raises but does not
    // lower, so its change has to be noticed here.
    PanelControls::ShowAvailable(btnStart_, !isOnclickBtnStart && !TurntableData::prizePending);
}

void UITurntable::start() {
    if (auto* manager = UIManager::Instance()) manager->uiTurntable = this;
    EventManager::AddEvent(EventName::OnTurntableImgPlayChange, this, &UITurntable::OnTurntableImgPlayChange);
    EventManager::AddEvent(EventName::OnStartTruntable, this, &UITurntable::OnStartTruntable);
    PanelControls::OnClick(*this, "BtnStart", [this] { OnBtnStartClick(); });
    PanelControls::OnClick(*this, "BtnClose", [this] { OnBtnCloseClick(); });
}

void UITurntable::onDestroy() {
    EventManager::RemoveEvent(EventName::OnTurntableImgPlayChange, this, &UITurntable::OnTurntableImgPlayChange);
    EventManager::RemoveEvent(EventName::OnStartTruntable, this, &UITurntable::OnStartTruntable);
    // Cleared only if it still points here, so that another wheel registered since then keeps its
    // place.
    if (auto* manager = UIManager::Instance(); manager && manager->uiTurntable == this) manager->uiTurntable = nullptr;
}

void UITurntable::OnBtnStartClick() {
    // A prize still waiting to be collected keeps the wheel: a new spin would write over it.
    if (isOnclickBtnStart || TurntableData::prizePending) return;
    PanelControls::PlaySound(AudioSourceType::RotarySound);
    if (wheel_) wheel_->setRotation(0);
    isOnclickBtnStart = true;

    PlayerData& player = DataManager::Instance().playerData;
    if (player.truntableTimes > 0) {
        player.truntableTimes -= 1;
        EventManager::DispatchEvent(EventName::OnTaskTipsChange);
        EventManager::DispatchEvent(EventName::OnTurntableTipsChange, false);
        Spin();
        OnTurntableImgPlayChange(true);
        EventManager::DispatchEvent(EventName::GetTruntableNowCD);
        return;
    }
    if (!VelkraApp::RewardAdIsReady()) {
        UIManager::Instance()->ShowTips("No Ads");
        isOnclickBtnStart = false;
    }
    // The callback does not hold the panel; it raises OnStartTruntable, and the registered wheel
    // does the spinning.
    VelkraApp::ShowRewardVideoAd(std::make_shared<OnRewardListener>([] {
        VelkraApp::CustomEvent(std::string(SDKCustomEventName::ClickTurntable), "1");
        DataManager::Instance().TaskProgressChange(TaskSpin);
        DataManager::Instance().playerData.turntableAdViews += 1;
        EventManager::MainThreadDispatchEvent(EventName::OnStartTruntable);
        EventManager::MainThreadDispatchEvent(EventName::OnTaskTipsChange);
        EventManager::MainThreadDispatchEvent(EventName::OnPlayerDataChange);
    }));
}

void UITurntable::OnBtnCloseClick() {
    PanelControls::PlaySound(AudioSourceType::UniversalButtonSound);
    node()->setActive(false);
}

void UITurntable::OnTurntableImgPlayChange(bool shown) {
    if (imgPlay) imgPlay->setActive(shown);
    // The label sits beside the video icon, or alone in the middle of the button.
    if (txtStart) txtStart->setPosition({shown ? kLabelBesideIcon : 0.f, txtStart->position().y, 0});
}

void UITurntable::OnStartTruntable() {
    EventManager::DispatchEvent(EventName::OnTurntableTipsChange, false);
    OnTurntableImgPlayChange(true);
    EventManager::DispatchEvent(EventName::GetTruntableNowCD);
    Spin();
}

void UITurntable::Spin() {
    if (!wheel_) return;
    if (spin_.isActive() || TurntableData::prizePending) {
        // The video has already been watched, so the spin is counted and not dropped. This can
        // happen when the wheel was shown again, which frees the button, before an earlier video
        // answered.
        ++spinsOwed_;
        engine::Log::info("UITurntable: a paid spin waits for the prize before it");
        return;
    }
    // Set again here because a spin from a video or from the owed count does not come straight
    // from a press.
    isOnclickBtnStart = true;
    TurntableData::prizePending = true;
    for (engine::Node* glow : lit_) PanelControls::SetShown(glow, false);
    const int sectorStart = SectorStart(engine::Random::range(1, 101));
    // The upper bound is left out: sector 2 gives whole degrees from 90 to 134, and 135 already
    // belongs to sector 3.
    spinAngle = static_cast<float>(engine::Random::range(sectorStart, sectorStart + 45));
    wheel_->setRotation(0);
    // Sectors count counter-clockwise, so the wheel turns by the negative angle to bring the drawn
    // one under the pointer. The extra turns do not enter into the prize, which is read from
    // spinAngle alone.
    spin_ = engine::rotateTo(wheel_, -(kFullTurnsDegrees + spinAngle), kSpinSeconds)
                .ease(engine::Ease::OutQuad)
                .onComplete([this] { GrantSpinPrize(); });
}

void UITurntable::StartOwedSpin() {
    // The same conditions as in Spin are tested before the count drops; one owed spin starts per
    // call, and its own prize then holds back the next.
    if (spinsOwed_ == 0 || spin_.isActive() || TurntableData::prizePending) return;
    --spinsOwed_;
    Spin();
}

void UITurntable::GrantSpinPrize() {
    // Brings the angle into 0 to 359 even if it were negative, so the index stays within the eight
    // sectors: 134 / 45 is 2, and -10 would become 350 and sector 7.
    const int angle = ((static_cast<int>(spinAngle) % 360) + 360) % 360;
    const std::size_t won = static_cast<std::size_t>(angle / 45);
    const SectorPrize& prize = kSectors[won];
    // The sector under the pointer lights up as its panel opens, and stays lit behind it; the
    // pointer, kicked by the last peg, swings back to rest.
    PanelControls::SetShown(lit_[won], true);
    if (pointer_) {
        engine::killTweens(pointer_);
        pointer_->setRotation(kPointerKick);
        engine::rotateTo(pointer_, 0, kPointerSettle).ease(engine::Ease::OutBack);
    }
    const std::string type = prize.type;
    TurntableData::GetPropType = type;
    std::string_view panel = UIName::UITurntableGift;
    if (type == "Coin") {
        // The added 1 makes maxCoins itself reachable, so the first sector pays 50 to 100 coins.
        TurntableData::GetPropCount = static_cast<float>(engine::Random::range(prize.minCoins, prize.maxCoins + 1));
    } else if (type == "PayPal") {
        TurntableData::GetPropCount = cashDraw.DrawCashAmount(DataManager::Instance().playerData.paypal);
    } else {
        TurntableData::GetPropCount = static_cast<float>(PropCount(engine::Random::range(0, 10)));
        panel = UIName::UITurntableProp;
    }
    engine::Log::info("UITurntable: the wheel stopped at " + std::to_string(angle) + " and pays " +
                      NumberForm::Plain(TurntableData::GetPropCount) + " " + type);
    UIManager* manager = UIManager::Instance();
    // An offerwall notice on show gives the panel up to the prize, and shows again once it is paid.
    const auto made = manager->uis.find(UIName::UITurntableGift);
    // Stays null when the gift panel has not been made yet, in which case there is no notice to
    // move aside.
    auto* gift = made == manager->uis.end() ? nullptr : dynamic_cast<UITurntableGift*>(made->second);
    if (gift && gift->node()->activeSelf() && gift->isOffersReward) {
        gift->node()->setActive(false);
        manager->offersNoticeWaiting = true;
    }
    manager->OpenUI(panel);
    // This ends the press, but the start button stays unavailable while prizePending is still set.
    isOnclickBtnStart = false;
}
