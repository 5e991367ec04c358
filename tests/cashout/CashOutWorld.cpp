/*
 * Plays the SDK's cash-out side: CashOut calls are unpacked and kept under a mutex, then passed on
 * to the scripted SDK, until a test settles one through the listener it came with. The fixture
 * runs the start-up and reports a non-organic player before a test begins.
 */
#include "CashOutWorld.h"

#include <thread>

#include "engine/WorldLock.h"
#include "frame/UIManager.h"
#include "rewards/UIMainAllButton.h"

using VelkraSDK::JavaValue;

JavaValue CashOutSdk::callStatic(std::string_view javaClass, std::string_view method, std::vector<JavaValue> args) {
    if (method == "CashOut") {
        Request r;
        std::shared_ptr<VelkraSDK::JavaProxy> listener;
        if (VelkraSDK::readJavaArgs(args, r.gearJson, r.coin, r.days, r.adViews, r.amount, listener)) {
            r.listener = listener;
            std::lock_guard lock(mutex_);
            requests_.push_back(r);
        } else {
            ADD_FAILURE() << "CashOut called with arguments of the wrong kinds";
        }
    }
    return ScriptedSdk::callStatic(javaClass, method, std::move(args));
}

std::vector<CashOutSdk::Request> CashOutSdk::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void CashOutSdk::Verdict(std::size_t index, bool accepted) {
    const auto all = requests();
    ASSERT_LT(index, all.size()) << "no such cash-out request";
    // The requests were copied above, so mutex_ is free while the listener runs. The join makes
    // Verdict return only after onResult has; a caller holding the world mutex would wait for
    // ever.
    std::thread sdkThread([&] {
        engine::WorldLock lock(engine::worldMutex());
        all[index].listener->invoke("onResult", {accepted});
    });
    sdkThread.join();
}

void CashOutWorld::SetUp() {
    GameWorld::SetUp();
    sdk = std::make_shared<CashOutSdk>();
    Launch();
    Player().isFirstLogin = false;  // no first-start notice over the bar
    Tick(5.1);
    // The second value is the organic flag, false here.
    ASSERT_TRUE(sdk->answer("init", "onResult", {std::string("ok"), false, std::string("net"), std::string("group")}));
    Tick(0.1);
    ASSERT_FALSE(Player().isOrganic);
    UIManager::Instance()->uiMainAllButton->IsOrganic();  // as the notice would on a first start
}

void CashOutWorld::OpenFromBar(const std::string& button) {
    Click("UIMainAllButton/" + button);
    Tick(0.1);
}

void CashOutWorld::ClearTip() {
    if (engine::Node* tips = Find("UITips")) tips->setActive(false);
}
