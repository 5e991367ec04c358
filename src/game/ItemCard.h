#pragma once
#include <memory>

#include "data/CardInfo.h"
#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Math.h"

namespace engine {
class Button;
class ParticleEffect;
}  // namespace engine

// The view of one card on the board: its value icon and number, the six connector images that join
// it to equal neighbours, the cut icon of cut mode and the merge particles. Views are recycled
// through ItemPool.
class ItemCard : public engine::Component {
public:
    static constexpr const char* Tag = "ItemCard";

    std::shared_ptr<CardInfo> ci = std::make_shared<CardInfo>();
    engine::Image* ItemIcon = nullptr;
    engine::Text* txtSize = nullptr;
    engine::Image* ItemCardType = nullptr;  // the coin or cash badge of a special card
    engine::Node* ImgCutIcon = nullptr;
    engine::ParticleEffect* ItemCardParticleSystem = nullptr;
    engine::Image* UpExItem = nullptr;
    engine::Image* LeftExItem = nullptr;
    engine::Image* TopMask = nullptr;
    engine::Image* TopLeftMask = nullptr;
    engine::Image* TopRightMask = nullptr;
    engine::Image* LeftUpMask = nullptr;
    engine::Image* upExItemInner = nullptr;
    engine::Image* leftExItemInner = nullptr;
    int dropNum = 0;
    engine::Color exItemColor;
    engine::Color exItemInnerColor;

    // Shows the record: icon, number and the connector colours of its value.
    void SetPositiveSprite();
    void SetCardInfo(std::shared_ptr<CardInfo> info);
    // Moves the view to a local position over 0.2 s.
    void NumItemDrop(engine::Vec3 position);
    void SetImgCutIcon(bool show);
    void PlayParticleSystem();
    void HideExItem();
    // Lights the card as one of the group a move is merging (the board takes no tap meanwhile).
    void SetBusy(bool busy);

    // The view's tap input (its button).
    void SetTapEnabled(bool enabled);
    bool IsTapEnabled() const;
    // The cut-mode clip: a wobble of the whole view, stopped with the rotation set back to zero.
    void PlayCutAnimation();
    void StopCutAnimation();
    bool IsCutAnimationPlaying() const { return cutAnimationTime_ >= 0; }

    static bool IsShown(const engine::Image* connector);
    static void Show(engine::Image* connector, bool shown);

    // Sees each press on the view, beside its button.
    bool handlesPointer() const override { return true; }
    void onPointerDown(const engine::PointerEvent& e) override;

protected:
    void awake() override;
    void start() override;
    void update(float dt) override;

private:
    void OnClick();
    engine::Button* button_ = nullptr;
    engine::Node* imgLit_ = nullptr;  // optional art
    // Whether the current press may tap: only one that began on a tappable card outside cut mode.
    bool pressMayTap_ = false;
    float cutAnimationTime_ = -1;
};
