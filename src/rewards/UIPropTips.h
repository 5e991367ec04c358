#pragma once
#include "data/PropInfo.h"
#include "engine/Component.h"
#include "frame/PanelContracts.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The prop offer, shown when the board's Cut (id 2) or Reset (id 3, or any other id) is pressed with
// none left: one prop for its price in coins, or for a rewarded video.
class UIPropTips : public engine::Component, public PropOfferPanel {
public:
    void SetData(int id) override;

    PropInfo curProp;

protected:
    void awake() override;
    void onEnable() override;
    void start() override;

private:
    void ShowAffordable();
    void OnBtnBuyClick();
    void OnBtnPlayClick();
    void OnBtnCloseClick();
    void Close();

    engine::Node* BG = nullptr;
    engine::Image* icon_ = nullptr;
    engine::Text* txtTips_ = nullptr;
    engine::Text* txtCoin = nullptr;
    engine::Image* buyLook_ = nullptr;
};
