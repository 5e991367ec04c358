#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/Component.h"

class AudioController;
class PropOfferPanel;
class UILogin;
class UIMain;
class UIMainAllButton;
class UITips;
class UITurntable;

// Owns the panels: creates each from "Prefabs/UI/" + its name the first time it is opened, keeps it
// for the process and from then on only shows it and puts it in front. Starts the publisher SDK when
// created, handles its initialisation result and offerwall credits, and works the event bus's
// main-thread queue off every frame.
//
// SDK callbacks (Result, the credit handler) run on the SDK's thread while it holds the engine's
// world lock, so their changes to the records never overlap a frame.
class UIManager : public engine::Component {
public:
    // The one manager; null before it is created.
    static UIManager* Instance() { return instance_; }

    std::map<std::string, engine::Component*, std::less<>> uis;
    UILogin* uiLogin = nullptr;
    UIMain* uiMain = nullptr;
    UIMainAllButton* uiMainAllButton = nullptr;
    AudioController* audioController = nullptr;
    UITips* uiTips = nullptr;
    UITurntable* uiTurntable = nullptr;
    PropOfferPanel* uiPropTips = nullptr;
    bool isCanSpaceShipMove = false;
    float UICloseOrOpenTimer = 0.8f;
    int offersCoinTotal = 0;
    // An offerwall notice waits while a wheel prize is pending (TurntableData::prizePending).
    bool offersNoticeWaiting = false;

    // Shows the panel, creating it first if needed, and puts it in front. A name without a layout
    // or without a controller of that name is logged and gives null.
    void OpenUI(std::string_view name);
    engine::Component* GetUIComponent(std::string_view name);
    template <class T>
    T* GetUIComponent(std::string_view name) {
        return dynamic_cast<T*>(GetUIComponent(name));
    }
    bool GetUIIsOpened(std::string_view name) const;
    bool GetUIActive(std::string_view name) const;
    void ShowTips(const std::string& text);
    void ShowPropTips(int id);

    // The SDK's initialisation result, on the SDK's thread.
    void Result(const std::string& result, bool isOrganic, const std::string& network, const std::string& adgroup);
    // Coins credited by an offerwall, on the SDK's thread.
    void OnOffersCredited(int coins);

    // Runs on the SDK's thread, under the world lock, once the SDK's gear list is stored: the
    // cash-out layer asks again about the requests whose answers a kill lost.
    static inline std::function<void()> OnCashOutDataArrived;

    ~UIManager() override;

protected:
    void awake() override;
    void start() override;
    void update(float dt) override;

private:
    void OnOpenOffersReward();
    static inline UIManager* instance_ = nullptr;
};
