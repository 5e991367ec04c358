/*
 * Creates panels on demand, keeps them by name and brings the requested one to the front, and
 * turns SDK results into player state and events. Startup claims the single instance and starts
 * the SDK; its result is recorded before cash-out data and offerwall credits are requested. A
 * credit is paid at once, while its notice travels through the event queue that update runs. The
 * notice shares TurntableData with the wheel, so it waits while a wheel prize is pending.
 */
#include "frame/UIManager.h"

#include <vector>

#include "data/DataManager.h"
#include "data/DataPath.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "frame/EventManager.h"
#include "frame/EventName.h"
#include "frame/GameConfigData.h"
#include "frame/OffersCredit.h"
#include "frame/PanelContracts.h"
#include "frame/TurntableData.h"
#include "frame/UIName.h"
#include "frame/UITips.h"
#include "sdk/SdkKeys.h"
#include "sdk/VelkraApp.h"

using namespace VelkraSDK;

namespace {

// The first component in the panel's tree whose type name equals the panel name wins, so layout,
// controller type and uis key must share one name.
engine::Component* controllerNamed(engine::Node* panel, std::string_view name) {
    std::vector<engine::Component*> components;
    panel->getComponentsInChildren(components);
    for (auto* c : components)
        if (c->typeName() == name) return c;
    return nullptr;
}

// The panels that offer, pay or pay out cash: closed to an organic player whatever control asks.
bool OffersCash(std::string_view name) {
    // GetUIComponent refuses exactly these names, compared whole, so a new cash panel has to be
    // added here to be closed as well.
    for (std::string_view cash : {UIName::UICashCard, UIName::UIFreeCash, UIName::UISpaceShipPaypal, UIName::UIWithdarwCoin,
                                  UIName::UIWithdarwPaypal, UIName::UITurntable})
        if (name == cash) return true;
    return false;
}

}  // namespace

void UIManager::awake() {
    if (instance_ && instance_ != this) {
        engine::Log::warning("UIManager: a second panel manager was destroyed; the first one stays");
        node()->destroy();
        return;
    }
    // Set before the SDK starts, because its callback finds the manager through Instance() and
    // would drop a result that came while this was still unset.
    instance_ = this;
    TurntableData::prizePending = false;  // a new run owes no prize of the last one
    const auto* resources = scene()->services().resources;
    GameConfigData::UseResources(resources);

    const VelkraConfigMAX config = resources ? LoadSdkKeys(resources->root() / kSdkKeysFile) : VelkraConfigMAX{};
    VelkraApp::InitByMAX(config, std::make_shared<SDKCallbackListener>([](const std::string& result, bool isOrganic,
                                                                          const std::string& network,
                                                                          const std::string& adgroup) {
                             // Looks the manager up instead of capturing it, so a result that
                             // arrives after its destruction is ignored.
                             if (auto* manager = Instance()) manager->Result(result, isOrganic, network, adgroup);
                         }));
}

void UIManager::start() { EventManager::AddEvent(EventName::OpenOffersReward, this, &UIManager::OnOpenOffersReward); }

void UIManager::update(float) {
    EventManager::RunMainThreadEvents();
    // Retries a held notice on each update; OnOpenOffersReward clears the flag once no prize is
    // pending, so it opens once.
    if (offersNoticeWaiting && !TurntableData::prizePending) OnOpenOffersReward();
}

UIManager::~UIManager() {
    // A duplicate destroyed by awake ends here and leaves the first manager's event binding,
    // resources and instance alone.
    if (instance_ != this) return;
    EventManager::RemoveEvent(EventName::OpenOffersReward, this, &UIManager::OnOpenOffersReward);
    GameConfigData::UseResources(nullptr);
    instance_ = nullptr;
}

engine::Component* UIManager::GetUIComponent(std::string_view name) {
    // Tested before the lookup in uis, so a cash panel created earlier cannot be reopened once the
    // player is organic. One already on show is not closed by this. Callers must expect null.
    if (DataManager::Instance().playerData.isOrganic && OffersCash(name)) {
        engine::Log::warning("UIManager: " + std::string(name) + " offers cash and stays closed to an organic player");
        return nullptr;
    }
    if (const auto it = uis.find(name); it != uis.end()) {
        engine::Node* panel = it->second->node();
        panel->setActive(true);
        panel->setAsLastSibling();
        return it->second;
    }
    engine::Node* panel = scene()->instantiate(std::string(DataPath::UIPath) + std::string(name), node());
    if (!panel) {
        engine::Log::error("UIManager: there is no panel " + std::string(name));
        return nullptr;
    }
    engine::Component* controller = controllerNamed(panel, name);
    if (!controller) {
        engine::Log::error("UIManager: the panel " + std::string(name) + " has no controller of that name");
        // Removes the unusable panel from the scene. It was not entered in uis, so the next
        // request tries afresh.
        panel->destroy();
        return nullptr;
    }
    // Entered before activation, so a lookup made while the panel is being activated finds this
    // one instead of creating another.
    uis.emplace(std::string(name), controller);
    panel->setActive(true);
    panel->setAsLastSibling();
    return controller;
}

void UIManager::OpenUI(std::string_view name) { GetUIComponent(name); }

// True once a panel has been created, even while it is hidden. For the start screen behind a
// running game this gives true and GetUIActive false.
bool UIManager::GetUIIsOpened(std::string_view name) const { return uis.find(name) != uis.end(); }

bool UIManager::GetUIActive(std::string_view name) const {
    const auto it = uis.find(name);
    return it != uis.end() && it->second->node()->activeInHierarchy();
}

void UIManager::ShowTips(const std::string& text) {
    // Opening the toast shows it and puts it in front, whether it exists yet or not.
    auto* toast = GetUIComponent<UITips>(UIName::UITips);
    if (!toast) return;
    uiTips = toast;
    toast->SetTips(text);
}

void UIManager::ShowPropTips(int id) {
    engine::Component* panel = GetUIComponent(UIName::UIPropTips);
    // A null panel casts to null, which also clears the old pointer. The error below is only for a
    // panel of the wrong type, since GetUIComponent has already logged a refused or missing one.
    uiPropTips = dynamic_cast<PropOfferPanel*>(panel);
    if (uiPropTips)
        uiPropTips->SetData(id);
    else if (panel)
        engine::Log::error("UIManager: the panel UIPropTips cannot show a prop offer");
}

void UIManager::Result(const std::string&, bool isOrganic, const std::string&, const std::string&) {
    // Stored before the event is queued, because handlers such as UILogin::OnIsOrganic read the
    // flag from the record, not from the event.
    DataManager::Instance().playerData.isOrganic = isOrganic;
    DataManager::Instance().organicResult = isOrganic;
    EventManager::MainThreadDispatchEvent(EventName::IsOrganic);
    VelkraApp::GetGoldCashOut(std::make_shared<GetGoldCashOutListener>(
        [](const std::vector<CashOutData>& gears) {
            DataManager::Instance().listCashOutData = gears;
            DataManager::Instance().cashOutDataArrived = true;
            // The list and the flag are in place before the optional hook runs. With no hook set,
            // the flag is what tells a later reader that the data came.
            if (OnCashOutDataArrived) OnCashOutDataArrived();
        }));
    for (const auto wall : {OfferWallType::Ironsource, OfferWallType::Tapjoy})
        VelkraApp::GetOfferwall(wall, std::make_shared<OnGetOfferwallListener>([](int coins) {
                                    if (auto* manager = Instance()) manager->OnOffersCredited(coins);
                                }));
}

void UIManager::OnOffersCredited(int coins) {
    // Paid and saved before the notice is queued, so a notice held back by the wheel does not
    // delay the coins.
    OffersCredit::Apply(DataManager::Instance().playerData, coins);
    // Running total for the notice only: credits of 100 and then 50 are announced as 150, while
    // the record receives each amount once.
    offersCoinTotal += coins;
    EventManager::MainThreadDispatchEvent(EventName::OpenOffersReward);
    EventManager::MainThreadDispatchEvent(EventName::OnPlayerDataChange);
}

void UIManager::OnOpenOffersReward() {
    // The notice shares the prize panel and TurntableData with the wheel: taking them over now
    // would leave a wheel prize shown but never paid.
    offersNoticeWaiting = TurntableData::prizePending;
    // Further credits during the wait just raise offersCoinTotal, so one later notice covers them.
    if (offersNoticeWaiting) return;
    // Filled in before the panel is opened, since the prize panels read their prize from here.
    TurntableData::GetPropType = "Coin";
    TurntableData::GetPropCount = static_cast<float>(offersCoinTotal);
    engine::Component* panel = GetUIComponent(UIName::UITurntableGift);
    if (auto* gift = dynamic_cast<OffersRewardPanel*>(panel))
        gift->OnReceiveOffersReward(offersCoinTotal);
    else if (panel)
        engine::Log::error("UIManager: the panel UITurntableGift cannot show an offerwall reward");
}
