#pragma once

// What the panel manager calls on panels of the layers above it, which implement these.

// The coin and cash prize panel (UITurntableGift) as the offerwall's reward notice.
class OffersRewardPanel {
public:
    virtual ~OffersRewardPanel() = default;
    virtual void OnReceiveOffersReward(int coins) = 0;
};

// The prop offer (UIPropTips).
class PropOfferPanel {
public:
    virtual ~PropOfferPanel() = default;
    virtual void SetData(int id) = 0;
};
