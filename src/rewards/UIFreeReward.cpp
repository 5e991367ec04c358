/*
 * Shows one earned reward and pays it when the player presses either button. SetData fixes the
 * amount and the prop at the moment of showing, Collect plays the closing flight, and Pay adds the
 * amount to the player data and hides the panel. The prop travels on its own flight and is
 * credited separately from the amount. Each credit is followed by OnPlayerDataChange, so listeners
 * read balances that are already updated.
 */
#include "rewards/UIFreeReward.h"

#include <string>

#include "data/DataManager.h"
#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/Tween.h"
#include "frame/EventManager.h"
#include "frame/EventName.h"
#include "frame/PanelControls.h"
#include "rewards/NumberForm.h"

namespace {

using PanelControls::SetShown;

constexpr const char* kSprites = "Image/FreeReward/";

PlayerData& Player() { return DataManager::Instance().playerData; }

void SetSprite(engine::Image* image, const char* name) {
    if (image) image->sprite = std::string(kSprites) + name;
}

// The used-watch count of the kind's cycle.
int ReceiveTimes(int kind) {
    return kind == UIFreeReward::kCoins ? Player().giftCoinReceiveTimes : Player().giftPaypalReceiveTimes;
}

// The count must already include the watch being rewarded: 5 means the fifth was just used, while
// 4 gives no prop.
bool WithProp(int kind) { return ReceiveTimes(kind) == 5; }

}  // namespace

// The used count is one ahead of the array index: 1 reads entry 0 and gives 200, 5 reads entry 4
// and gives 400. A count of 0 or 6 is logged and gives 0 instead of reading outside the ladder.
int UIFreeReward::CoinAmount() {
    const int used = Player().giftCoinReceiveTimes;
    if (used < 1 || used > static_cast<int>(kCoinLadder.size())) {
        engine::Log::warning("UIFreeReward: no free coin watch is used (giftCoinReceiveTimes " + std::to_string(used) +
                             "); no coins");
        return 0;
    }
    return kCoinLadder[static_cast<std::size_t>(used - 1)];
}

void UIFreeReward::awake() {
    using PanelControls::Control;
    using PanelControls::Node;
    BG = Node(*this, "BG");
    imgIcon = Control<engine::Image>(*this, "BG/IconGrid/imgIcon");
    txtNum = Control<engine::Text>(*this, "BG/IconGrid/imgIcon/imgBgNum/txtNum");
    imgCoin = Node(*this, "BG/IconGrid/imgIcon/imgBgNum/imgCoin");
    imgPaypal = Node(*this, "BG/IconGrid/imgIcon/imgBgNum/imgPaypal");
    imgIconProp = Control<engine::Image>(*this, "BG/IconGrid/imgIconProp");
    txtTip = Node(*this, "BG/txtTip");
    btnGet = Control<engine::Button>(*this, "BG/btnGet");
    btnClose = Control<engine::Button>(*this, "BG/btnClose");
    imgDynamic = Control<engine::Image>(*this, "imgDynamic");
    imgDynamicProp = Control<engine::Image>(*this, "imgDynamicProp");
    trsCoinPoint = Node(*this, "trsCoinPoint");
    trsPaypalPoint = Node(*this, "trsPaypalPoint");
    trsCutPoint = Node(*this, "trsCutPoint");
    trsResetPoint = Node(*this, "trsResetPoint");
}

void UIFreeReward::start() {
    // Both buttons collect, so closing the pop-up never forfeits the reward.
    PanelControls::OnClick(*this, "BG/btnGet", [this] { Collect(); });
    PanelControls::OnClick(*this, "BG/btnClose", [this] { Collect(); });
}

void UIFreeReward::onEnable() {
    SetShown(txtTip, !Player().isOrganic);
    if (BG) {
        engine::killTweens(BG);
        BG->setScale(0.f);
        // The prop's flying copy waits on the prop icon once the box has its full size.
        engine::scaleTo(BG, 1.f, PanelControls::OpenCloseSeconds()).onComplete([this] {
            if (imgDynamicProp && imgIconProp) imgDynamicProp->node()->setPosition(PanelPosition(imgIconProp->node()));
        });
    }
    // Collect shrinks both copies to nothing, so they need their full size back before the next
    // reward.
    for (engine::Image* flying : {imgDynamic, imgDynamicProp}) {
        if (flying) flying->node()->setScale(1.f);
    }
}

// Any kind other than kCoins takes the cash branch. The drawn amount stays in cashDraw and the
// coins in shownCoins, and Pay uses these stored values rather than working them out again.
void UIFreeReward::SetData(int rewardKind) {
    kind = rewardKind;
    SetShown(imgCoin, kind == kCoins);
    SetShown(imgPaypal, kind == kCash);
    if (kind == kCoins) {
        shownCoins = CoinAmount();
        if (txtNum) txtNum->text = std::to_string(shownCoins);
    } else {
        cashDraw.DrawCashAmount(Player().paypal);
        if (txtNum) txtNum->text = NumberForm::Dollars(cashDraw.cashAmount, 2);
    }
    shownProp = WithProp(kind);
    if (imgIconProp) imgIconProp->node()->setActive(shownProp);
    const char* reward = kind == kCoins ? "Coin" : "Paypal";
    const char* prop = kind == kCoins ? "Cut" : "Reset";
    SetSprite(imgIcon, reward);
    SetSprite(imgDynamic, reward);
    SetSprite(imgIconProp, prop);
    SetSprite(imgDynamicProp, prop);
}

// Undoes the panel's world transform to get local coordinates. If that transform has no inverse,
// as with a scale of zero, the world position is returned unchanged.
engine::Vec3 UIFreeReward::PanelPosition(const engine::Node* of) const {
    engine::Affine toPanel;
    const engine::Vec2 world = of->worldPosition();
    if (!node()->worldTransform().inverse(toPanel)) return {world.x, world.y, 0};
    const engine::Vec2 local = toPanel.apply(world);
    return {local.x, local.y, 0};
}

void UIFreeReward::SetButtonsPressable(bool pressable) {
    if (btnGet) btnGet->interactable = pressable;
    if (btnClose) btnClose->interactable = pressable;
}

void UIFreeReward::Collect() {
    PanelControls::PlaySound(AudioSourceType::UniversalButtonSound);
    // The buttons stay locked until Pay has run, so a second press during the flight cannot pay
    // the same reward twice.
    SetButtonsPressable(false);
    const float seconds = PanelControls::OpenCloseSeconds();
    const bool coins = kind == kCoins;
    if (BG) {
        // A press may come while the box is still growing; the opening tween has to go, or it
        // would work against the shrinking one.
        engine::killTweens(BG);
        engine::scaleTo(BG, 0.f, seconds);
    }
    engine::Node* point = coins ? trsCoinPoint : trsPaypalPoint;
    if (imgDynamic && imgIcon && point) {
        engine::Node* flying = imgDynamic->node();
        flying->setPosition(PanelPosition(imgIcon->node()));
        flying->setActive(true);
        engine::scaleTo(flying, 0.f, seconds);
        // Payment waits for the icon to land. If the icon, its source or its target is missing,
        // there is no flight and the amount is paid at once.
        engine::moveTo(flying, point->position(), seconds).onComplete([this] { Pay(); });
    } else {
        Pay();
    }

    if (!shownProp) return;
    engine::Node* propPoint = coins ? trsCutPoint : trsResetPoint;
    // The kind is captured by value, so the prop credited on landing is the one that was shown:
    // CutNum for coins, ResetNum for cash.
    const auto giveProp = [coins, this] {
        (coins ? Player().CutNum : Player().ResetNum) += 1;
        EventManager::DispatchEvent(EventName::OnPlayerDataChange);
        SetShown(imgDynamicProp ? imgDynamicProp->node() : nullptr, false);
    };
    if (!imgDynamicProp || !propPoint) {
        giveProp();
        return;
    }
    engine::Node* flyingProp = imgDynamicProp->node();
    flyingProp->setActive(true);
    engine::scaleTo(flyingProp, 0.f, seconds);
    engine::moveTo(flyingProp, propPoint->position(), seconds).onComplete(giveProp);
}

void UIFreeReward::Pay() {
    PlayerData& player = Player();
    if (kind == kCoins) {
        PanelControls::PlaySound(AudioSourceType::GetCoinSound);
        player.coin += static_cast<float>(shownCoins);
    } else {
        PanelControls::PlaySound(AudioSourceType::GetPaypalSound);
        player.paypal += cashDraw.cashAmount;
    }
    // The balance is changed before the event goes out, because listeners such as the main button
    // bar redraw and save from it.
    EventManager::DispatchEvent(EventName::OnPlayerDataChange);
    node()->setActive(false);
    SetShown(imgDynamic ? imgDynamic->node() : nullptr, false);
    SetButtonsPressable(true);
}
