/*
 * Chains SDK calls through their answers: awake starts the SDK, its answer requests the gears and
 * credits, and the gears' answer leads to the remaining calls. The callbacks are free functions or
 * lambdas without captures, so none of them refers to the component and it need not outlive them.
 */
#include "sdk/DemoVelkra.h"

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "sdk/SdkKeys.h"
#include "sdk/VelkraApp.h"

namespace VelkraSDK {
namespace {

// Runs from two places: the answer to initialisation and the closing of the offerwall.
void askForCredits() {
    VelkraApp::GetOfferwall(OfferWallType::Ironsource, std::make_shared<OnGetOfferwallListener>([](int coins) {
                                engine::Log::info("DemoVelkra credit: " + std::to_string(coins));
                            }));
}

// An empty list skips only the cash-out, which needs a first gear; the offerwall and the debugger
// are still opened.
void onGears(const std::vector<CashOutData>& gears) {
    if (!gears.empty())
        VelkraApp::Cashout(gears.front(), 120000, 15, 1400, 29.99, std::make_shared<CashoutCallbackListener>([](bool ok) {
                               engine::Log::info(std::string("DemoVelkra cash-out: ") + (ok ? "accepted" : "refused"));
                           }));
    VelkraApp::ShowOfferwall(OfferWallType::Ironsource, std::make_shared<OnOfferwallListener>(askForCredits));
    VelkraApp::showMediationDebugger();
}

}  // namespace

void DemoVelkra::awake() {
    const auto* resources = scene()->services().resources;
    // Without a resources service there is no root to find the keys under, so a default
    // configuration is used.
    const VelkraConfigMAX config = resources ? LoadSdkKeys(resources->root() / kSdkKeysFile) : VelkraConfigMAX{};
    // The unnamed bool is ignored: the gear list and credits are requested whatever it says.
    VelkraApp::InitByMAX(config, std::make_shared<SDKCallbackListener>([](const std::string& result, bool,
                                                                          const std::string& network,
                                                                          const std::string& adgroup) {
                             engine::Log::info("Result: " + result);
                             engine::Log::info("network: " + network);
                             engine::Log::info("adgroup: " + adgroup);
                             VelkraApp::GetGoldCashOut(std::make_shared<GetGoldCashOutListener>(onGears));
                             askForCredits();
                         }));
    // These events follow the call to InitByMAX directly and do not wait for its callback.
    VelkraApp::LevelEvent("1", EventValue::ENTER);
    VelkraApp::LevelEvent("1", EventValue::PASS);
    VelkraApp::LevelEvent("1", EventValue::FAIL);
    VelkraApp::CustomEvent("key", "value");
}

}  // namespace VelkraSDK
