/*
 * Draws one card of the board and passes its taps on. SetCardInfo binds a CardInfo to the view,
 * and the icon, badge and connector colours follow from its value and type. A tap is noted at the
 * press and handed to the board at the click, so both have to fall on the same view. Views are
 * reused for other cards, so state left from the card before has to be reset.
 */
#include "game/ItemCard.h"

#include <cmath>
#include <iterator>
#include <string>
#include <utility>

#include "data/DataPath.h"
#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ParticleEffect.h"
#include "engine/Tween.h"
#include "frame/UIManager.h"
#include "game/ItemCardParticleSystem.h"
#include "game/UIMain.h"

namespace {

struct ConnectorColors {
    int value;
    engine::Color outer, inner;
};

// The tile of the values past 2048 and the badges of special cards (coin, cash).
constexpr const char* kBeyondArtIcon = "Big";
constexpr const char* kCoinBadge = "Image/ItemCard/CoinIcon";
constexpr const char* kCashBadge = "Image/ItemCard/PaypalIcon";

// Sorted by value: the last row is also read as the highest value that has art of its own, so a
// new row goes at the end together with its icon.
const ConnectorColors kConnectorColors[] = {
    {2, engine::Color::rgb255(255, 211, 36), engine::Color::rgb255(243, 164, 11)},
    {4, engine::Color::rgb255(255, 86, 110), engine::Color::rgb255(241, 45, 73)},
    {8, engine::Color::rgb255(91, 211, 255), engine::Color::rgb255(37, 167, 234)},
    {16, engine::Color::rgb255(98, 243, 119), engine::Color::rgb255(34, 209, 47)},
    {32, engine::Color::rgb255(255, 123, 185), engine::Color::rgb255(239, 73, 151)},
    {64, engine::Color::rgb255(116, 162, 255), engine::Color::rgb255(48, 112, 242)},
    {128, engine::Color::rgb255(111, 255, 236), engine::Color::rgb255(39, 201, 202)},
    {256, engine::Color::rgb255(255, 145, 72), engine::Color::rgb255(255, 104, 5)},
    {512, engine::Color::rgb255(219, 106, 226), engine::Color::rgb255(201, 56, 210)},
    {1024, engine::Color::rgb255(199, 241, 87), engine::Color::rgb255(174, 219, 52)},
    {2048, engine::Color::rgb255(255, 99, 68), engine::Color::rgb255(239, 65, 31)},
};

constexpr float kDropTime = 0.2f;
// The cut-mode wobble: degrees either way, and swings per second.
constexpr float kCutWobbleDegrees = 7.f;
constexpr float kCutWobbleRate = 2.5f;

// Reports a gap in the layout once, at lookup; the methods that use the images accept null.
engine::Image* imageAt(const engine::Component& c, const char* path) {
    engine::Node* n = c.find(path);
    auto* image = n ? n->getComponent<engine::Image>() : nullptr;
    if (!image) engine::Log::error(std::string("ItemCard: no image at ") + path);
    return image;
}

engine::Image* firstChildImage(engine::Image* parent) {
    if (!parent || parent->node()->childCount() == 0) return nullptr;
    return parent->node()->child(0)->getComponent<engine::Image>();
}

void tint(engine::Image* image, engine::Color color) {
    if (image) image->color = color;
}

}  // namespace

void ItemCard::awake() {
    ItemIcon = imageAt(*this, "ItemIcon");
    if (auto* n = find("txtSize")) txtSize = n->getComponent<engine::Text>();
    ItemCardType = imageAt(*this, "ItemCardType");
    ImgCutIcon = find("ImgCutIcon");
    if (auto* n = find("ItemCardParticleSystem")) ItemCardParticleSystem = n->getComponent<engine::ParticleEffect>();
    UpExItem = imageAt(*this, "UpExItem");
    LeftExItem = imageAt(*this, "LeftExItem");
    TopMask = imageAt(*this, "TopMask");
    TopLeftMask = imageAt(*this, "TopLeftMask");
    TopRightMask = imageAt(*this, "TopRightMask");
    LeftUpMask = imageAt(*this, "LeftUpMask");
    // The inner images are children of the connectors, so they appear and vanish with them and
    // need no switching of their own.
    upExItemInner = firstChildImage(UpExItem);
    leftExItemInner = firstChildImage(LeftExItem);
    button_ = getComponent<engine::Button>();
    imgLit_ = find("imgLit");
    if (!txtSize || !ImgCutIcon || !ItemCardParticleSystem || !button_)
        engine::Log::error("ItemCard: the card template lacks txtSize, ImgCutIcon, ItemCardParticleSystem or its button");
}

void ItemCard::start() {
    if (button_) button_->onClick.add([this] { OnClick(); });
}

namespace {

UIMain* Board() {
    UIManager* manager = UIManager::Instance();
    return manager ? manager->uiMain : nullptr;
}

}  // namespace

// A press in cut mode picks the card to cut; while it is held the cut card's view may come back
// from the pool as the new card under the pointer, and its release must not tap that one too.
void ItemCard::onPointerDown(const engine::PointerEvent&) {
    const UIMain* board = Board();
    // Decided at the press, since cut mode may be over by the time the click arrives.
    pressMayTap_ = IsTapEnabled() && !(board && board->isOnClickBtnCut);
}

void ItemCard::OnClick() {
    engine::Log::info("ItemCard click " + std::to_string(ci->rowIndex) + "," + std::to_string(ci->colIndex) +
                      " size " + std::to_string(ci->size));
    UIMain* board = Board();
    if (!board) {
        engine::Log::warning("ItemCard: no board to take the tap");
        return;
    }
    // Takes the permission and clears it in one step, so one press gives at most one tap and a
    // click without its own press does nothing.
    if (!std::exchange(pressMayTap_, false)) return;
    board->CheckItemCard(this);
}

void ItemCard::SetPositiveSprite() {
    const std::string value = std::to_string(ci->size);
    // Past the last value with art of its own, one tile shows the number as text.
    const bool beyondArt = ci->size > kConnectorColors[std::size(kConnectorColors) - 1].value;
    if (ItemIcon) ItemIcon->sprite = DataPath::CardIconPath + (beyondArt ? std::string(kBeyondArtIcon) : value);
    if (txtSize) {
        txtSize->text = value;
        txtSize->node()->setActive(beyondArt);
    }
    if (ItemCardType) {
        const int type = ci->ItemCardType;
        // The sprite is set for every type, but the badge is visible only for 1 and 2; a plain
        // card of type 0 hides it.
        ItemCardType->sprite = type == 2 ? kCashBadge : kCoinBadge;
        ItemCardType->node()->setActive(type == 1 || type == 2);
    }
    // The colours are kept in members as well as painted; a value without a row leaves them as
    // they were.
    for (const auto& row : kConnectorColors) {
        if (row.value != ci->size) continue;
        exItemColor = row.outer;
        exItemInnerColor = row.inner;
        break;
    }
    // The masks take the connectors' outer colour, so the joined pieces look like one surface.
    for (engine::Image* image : {UpExItem, LeftExItem, TopMask, TopLeftMask, TopRightMask, LeftUpMask})
        tint(image, exItemColor);
    tint(upExItemInner, exItemInnerColor);
    tint(leftExItemInner, exItemInnerColor);
}

void ItemCard::SetCardInfo(std::shared_ptr<CardInfo> info) {
    // A reused view may still be lit from its former card.
    SetBusy(false);
    ci = std::move(info);
    // Reads ci at once, so the info passed in must not be null.
    SetPositiveSprite();
}

// Only starts the movement and returns; the card reaches the position 0.2 s later.
void ItemCard::NumItemDrop(engine::Vec3 position) { engine::moveTo(node(), position, kDropTime); }

void ItemCard::SetImgCutIcon(bool show) {
    if (ImgCutIcon) ImgCutIcon->setActive(show);
}

void ItemCard::PlayParticleSystem() {
    if (!ItemCardParticleSystem) return;
    // The member of the same name hides the type, hence the leading colons. The material is chosen
    // before play, so that the burst starts with the look of the card's current value.
    if (auto* material = ItemCardParticleSystem->getComponent<::ItemCardParticleSystem>())
        material->SetMaterial(ci->size);
    ItemCardParticleSystem->play();
}

void ItemCard::HideExItem() {
    for (engine::Image* image : {UpExItem, LeftExItem, TopMask, TopLeftMask, TopRightMask, LeftUpMask})
        Show(image, false);
}

void ItemCard::SetBusy(bool busy) {
    if (imgLit_) imgLit_->setActive(busy);
}

void ItemCard::SetTapEnabled(bool enabled) {
    if (button_) button_->interactable = enabled;
}

// The button's own flag is the only record of this, so a card without a button counts as disabled.
bool ItemCard::IsTapEnabled() const { return button_ && button_->interactable; }

// Zero or more is the time since the wobble began, and a negative value means it is off.
void ItemCard::PlayCutAnimation() { cutAnimationTime_ = 0; }

void ItemCard::StopCutAnimation() {
    cutAnimationTime_ = -1;
    // The wobble can stop at any angle, so the card is set upright again.
    node()->setRotation(0);
}

void ItemCard::update(float dt) {
    if (cutAnimationTime_ < 0) return;
    cutAnimationTime_ += dt;
    // One full swing takes 0.4 s: after 0.1 s the sine is at its peak and the card stands at 7
    // degrees, after 0.2 s it is upright again.
    node()->setRotation(kCutWobbleDegrees * std::sin(cutAnimationTime_ * kCutWobbleRate * 2 * 3.14159265f));
}

// Looks at the connector's own switch, so the answer does not depend on whether the card or the
// board is hidden.
bool ItemCard::IsShown(const engine::Image* connector) { return connector && connector->node()->activeSelf(); }

void ItemCard::Show(engine::Image* connector, bool shown) {
    if (connector) connector->node()->setActive(shown);
}
