/*
 * Pins down what the facade hands to Java: the class, the method name, and the order and text form
 * of the arguments. The fixture installs a recording bridge before each test and removes it
 * afterwards, because the facade holds its bridge in static state. Tests read the recorded calls
 * by index, so an extra or missing call shifts everything after it. Simple operations share one
 * parameterised test; the demo component is driven further by invoking the listeners it passed,
 * with each answer leading to its next calls.
 */
#include "sdk/VelkraApp.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/Log.h"

namespace {

using namespace VelkraSDK;

// Records every call and answers the readiness queries.
class RecordingBridge : public JavaBridge {
public:
    struct Call {
        std::string javaClass, method;
        std::vector<JavaValue> args;
    };
    // In order of arrival, which the tests rely on when they pick calls by index.
    std::vector<Call> calls;
    // Returned for every call, whatever the method. Until a test sets it, it is a default value
    // that the readiness queries read as false.
    JavaValue answer;

    JavaValue callStatic(std::string_view javaClass, std::string_view method, std::vector<JavaValue> args) override {
        calls.push_back({std::string(javaClass), std::string(method), std::move(args)});
        return answer;
    }
    // The arguments of the only call, each described.
    std::vector<std::string> described() const {
        // Throws when nothing was recorded, so callers check the number of calls first.
        std::vector<std::string> out;
        for (const auto& a : calls.at(0).args) out.push_back(describe(a));
        return out;
    }
};

// googletest builds a new fixture object for each test, so each one starts with an empty recorder.
class VelkraAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        VelkraApp::SetBridge(bridge);
        engine::Log::clear();
    }
    // Otherwise the facade would keep this test's recorder, and the test without a bridge further
    // down would find one.
    void TearDown() override { VelkraApp::SetBridge(nullptr); }
    std::shared_ptr<RecordingBridge> bridge = std::make_shared<RecordingBridge>();
};

TEST_F(VelkraAppTest, InitByMAXSendsTheNineKeysInOrderAndLogsNoKey) {
    const VelkraConfigMAX config("adjusttoken1", "adv123", "act456", "APPKEY", "0123456789abcdef", "fedcba9876543210",
                                 "TAPJOYKEY", "1a2b3c4d");
    VelkraApp::InitByMAX(config, std::make_shared<SDKCallbackListener>(nullptr));

    ASSERT_EQ(bridge->calls.size(), 1u);
    EXPECT_EQ(bridge->calls[0].javaClass, "com.velkra.sdk.VelkraBridge");
    EXPECT_EQ(bridge->calls[0].method, "init");
    ASSERT_EQ(bridge->calls[0].args.size(), 2u);
    // The constructor got eight values but nine keys are sent: tapjoy_offerwall goes out empty,
    // just before the last value. The raw text is compared, so key order and spacing count too.
    EXPECT_EQ(std::get<std::string>(bridge->calls[0].args[0]),
              R"({"adjust_token":"adjusttoken1","event_adv_token":"adv123","event_active_token":"act456",)"
              R"("appkey":"APPKEY","rewordvideo":"0123456789abcdef","interstitial":"fedcba9876543210",)"
              R"("tapjoy_sdkkey":"TAPJOYKEY","tapjoy_offerwall":"","ironsource_appkey":"1a2b3c4d"})");
    EXPECT_EQ(describe(bridge->calls[0].args[1]), "<com.velkra.sdk.VelkraBridge$VelkraBridgeListener>");

    // Proves that the configuration call was logged at all; without this the checks for absent
    // keys would also pass on an empty log.
    EXPECT_TRUE(engine::Log::contains("VelkraApp_Init: "));
    for (const char* secret : {"adjusttoken1", "APPKEY", "TAPJOYKEY", "1a2b3c4d"})
        EXPECT_FALSE(engine::Log::contains(secret)) << secret;
}

TEST_F(VelkraAppTest, TheTopOnConfigurationKeepsItsTenFieldsInOrder) {
    VelkraApp::Init(VelkraConfig("a", "b", "c", "d", "e", "f", "g", "h", "i"), nullptr);
    // ordered_json keeps the keys as they were sent. The plain json type sorts them and would hide
    // a wrong order.
    const auto json = nlohmann::ordered_json::parse(std::get<std::string>(bridge->calls.at(0).args.at(0)));
    std::vector<std::string> keys, values;
    for (const auto& [key, value] : json.items()) {
        keys.push_back(key);
        values.push_back(value.get<std::string>());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"adjust_token", "event_adv_token", "event_active_token", "topon_appid",
                                              "topon_appkey", "topon_rewordvideo", "topon_interstitial",
                                              "tapjoy_sdkkey", "tapjoy_offerwall", "ironsource_appkey"}));
    // Nine distinct letters went in, so a swapped pair would show. The ninth field,
    // tapjoy_offerwall, has no constructor value and stays empty.
    EXPECT_EQ(values, (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g", "h", "", "i"}));
}

// One facade operation with the method name and the described arguments it must produce. In
// described form strings are quoted, numbers are bare, and a listener appears as its Java
// interface name in angle brackets.
struct OperationCase {
    const char* what;
    std::function<void()> operation;
    const char* method;
    std::vector<std::string> args;
};
// googletest finds this by argument type and prints the case's text instead of the raw bytes of
// the struct.
void PrintTo(const OperationCase& c, std::ostream* os) { *os << c.what; }

class VelkraAppOperations : public VelkraAppTest, public ::testing::WithParamInterface<OperationCase> {};

TEST_P(VelkraAppOperations, SendExactlyTheirArguments) {
    GetParam().operation();
    // Must stop on failure, because the lines below read the first call.
    ASSERT_EQ(bridge->calls.size(), 1u);
    EXPECT_EQ(bridge->calls[0].method, GetParam().method);
    EXPECT_EQ(bridge->described(), GetParam().args);
}

// Every field differs from its default, so one that is left out or mixed up shows in the JSON.
CashOutData gear() {
    CashOutData g;
    g.country = "United States";
    g.abbr = "US";
    g.amount = 1.5;
    g.gold = 36000;
    g.days = 3;
    g.watch = 20;
    return g;
}

// The lambdas run inside the test body, after SetUp has installed the bridge. Describing a string
// escapes its inner quotes, hence the backslashes in the cash-out JSON. A fresh record sends its
// amount as 0.0 and its whole numbers as 0, and a null listener is passed on as null. Offerwall
// types travel as numbers, Ironsource as 0 and Tapjoy as 1. Cases are named by index because test
// names may not contain the spaces used in the descriptions.
INSTANTIATE_TEST_SUITE_P(
    Cases, VelkraAppOperations,
    ::testing::Values(
        OperationCase{"level event", [] { VelkraApp::LevelEvent("1", EventValue::FAIL); }, "Event",
                      {R"("LEVEL")", R"("1")", R"("FAIL")"}},
        OperationCase{"level enter", [] { VelkraApp::LevelEvent("1", EventValue::ENTER); }, "Event",
                      {R"("LEVEL")", R"("1")", R"("ENTER")"}},
        OperationCase{"custom event", [] { VelkraApp::CustomEvent("ClickFreeCoin", "1"); }, "Event",
                      {R"("CUSTOM")", R"("ClickFreeCoin")", R"("1")"}},
        OperationCase{"coin redemption",
                      [] { VelkraApp::Cashout(gear(), 120000, 15, 1400, 29.99, std::make_shared<CashoutCallbackListener>(nullptr)); },
                      "CashOut",
                      {R"("{\"country\":\"United States\",\"abbr\":\"US\",\"amount\":1.5,\"gold\":36000,\"days\":3,\"watch\":20}")",
                       "120000", "15", "1400", "29.99", "<com.velkra.sdk.VelkraBridge$VelkraCashoutListener>"}},
        OperationCase{"cash withdrawal with a fresh record",
                      [] { VelkraApp::Cashout(CashOutData{}, 0, 2, 9, 0.3, nullptr); },
                      "CashOut",
                      {R"("{\"country\":\"\",\"abbr\":\"\",\"amount\":0.0,\"gold\":0,\"days\":0,\"watch\":0}")", "0", "2",
                       "9", "0.3", "null"}},
        OperationCase{"gear list", [] { VelkraApp::GetGoldCashOut(std::make_shared<GetGoldCashOutListener>(nullptr)); },
                      "GetGoldCashOut", {"<com.velkra.sdk.VelkraBridge$OnGetGoldCashOutListener>"}},
        OperationCase{"rewarded video",
                      [] { VelkraApp::ShowRewardVideoAd(std::make_shared<OnRewardListener>(std::function<void()>{})); },
                      "ShowRewardVideoAd", {"<com.velkra.sdk.VelkraBridge$OnRewardListener>"}},
        OperationCase{"interstitial", [] { VelkraApp::ShowInterstitialAd(std::make_shared<OnIntersListener>(nullptr)); },
                      "ShowInterstitialAd", {"<com.velkra.sdk.VelkraBridge$OnInterstitialListener>"}},
        OperationCase{"Tapjoy offerwall",
                      [] { VelkraApp::ShowOfferwall(OfferWallType::Tapjoy, std::make_shared<OnOfferwallListener>(nullptr)); },
                      "ShowOfferwall", {"1", "<com.velkra.sdk.VelkraBridge$OnOfferwallListener>"}},
        OperationCase{"IronSource credits",
                      [] { VelkraApp::GetOfferwall(OfferWallType::Ironsource, std::make_shared<OnGetOfferwallListener>(nullptr)); },
                      "GetOfferwall", {"0", "<com.velkra.sdk.VelkraBridge$OnGetOfferwallListener>"}},
        OperationCase{"mediation debugger", [] { VelkraApp::showMediationDebugger(); }, "showMediationDebugger", {}},
        OperationCase{"vibration pattern", [] { VelkraApp::Vibrator({0, 100, 50, 200}); }, "Vibrator",
                      {"[0, 100, 50, 200]"}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(VelkraAppTest, ReadinessComesFromTheBridgeAndCashoutLogsTheAmount) {
    EXPECT_FALSE(VelkraApp::RewardAdIsReady());
    bridge->answer = true;
    EXPECT_TRUE(VelkraApp::RewardAdIsReady());
    EXPECT_TRUE(VelkraApp::InterstitialIsReady());
    EXPECT_EQ(bridge->calls[1].method, "RewardAdIsReady");
    EXPECT_EQ(bridge->calls[2].method, "InterstitialIsReady");
    EXPECT_TRUE(bridge->calls[2].args.empty());

    VelkraApp::AppReview();
    // AppReview sends nothing over the bridge, so the count stays at the three readiness queries.
    EXPECT_EQ(bridge->calls.size(), 3u);

    VelkraApp::Cashout(CashOutData{}, 0, 0, 0, 29.99, nullptr);
    EXPECT_TRUE(engine::Log::contains("VelkraApp_CashOut: 29.99"));
}

// Uses no fixture, so no bridge is installed: the query falls back to false and leaves a warning
// instead of failing.
TEST(VelkraAppWithoutBridge, DropsCallsWithAWarning) {
    engine::Log::clear();
    EXPECT_FALSE(VelkraApp::RewardAdIsReady());
    EXPECT_TRUE(engine::Log::contains("no Java bridge"));
}

}  // namespace

#include "engine/Scene.h"
#include "sdk/DemoVelkra.h"

namespace {

// Adding the component is enough to make it send its first calls; no frame is run before they are
// checked.
TEST_F(VelkraAppTest, DemoVelkraExercisesTheBridge) {
    engine::Scene scene;
    scene.createNode("Demo")->addComponent<DemoVelkra>();
    std::vector<std::string> methods;
    for (const auto& c : bridge->calls) methods.push_back(c.method + " " + (c.args.empty() ? "" : describe(c.args[0])));
    // The init entry is built from the recorded argument itself, so only the methods, their order
    // and the event kinds are pinned here, not the configuration text.
    EXPECT_EQ(methods, (std::vector<std::string>{"init " + describe(bridge->calls[0].args[0]), R"(Event "LEVEL")",
                                                 R"(Event "LEVEL")", R"(Event "LEVEL")", R"(Event "CUSTOM")"}));
    // Searches from the newest call backwards, so a repeated method gives its latest listener. The
    // listener has to be the last argument; a method that was not called gives null.
    const auto listenerOf = [&](const std::string& method) {
        for (auto c = bridge->calls.rbegin(); c != bridge->calls.rend(); ++c)
            if (c->method == method) return std::get<std::shared_ptr<JavaProxy>>(c->args.back());
        return std::shared_ptr<JavaProxy>();
    };

    // Fetched before the records are cleared, since the lookup reads them. The shared pointer
    // keeps the listener alive afterwards.
    const auto init = listenerOf("init");
    bridge->calls.clear();
    init->invoke("onResult", {std::string("ok"), false, std::string("Net"), std::string("Group")});
    EXPECT_TRUE(engine::Log::contains("Result: ok"));
    EXPECT_TRUE(engine::Log::contains("network: Net"));
    EXPECT_TRUE(engine::Log::contains("adgroup: Group"));
    // The init answer leads to two calls: GetGoldCashOut, whose listener is looked up next, and
    // then GetOfferwall.
    ASSERT_EQ(bridge->calls.size(), 2u);
    EXPECT_EQ(bridge->calls[1].method, "GetOfferwall");

    // A list with one gear sets off three more calls, which brings the count from 2 to 5.
    listenerOf("GetGoldCashOut")->invoke("onResult", {std::string(R"([{"country":"US","abbr":"US","amount":1,"gold":24000}])")});
    ASSERT_EQ(bridge->calls.size(), 5u);
    EXPECT_EQ(bridge->calls[2].method, "CashOut");
    EXPECT_EQ(describe(bridge->calls[2].args[1]), "120000");
    EXPECT_EQ(describe(bridge->calls[2].args[2]), "15");
    EXPECT_EQ(describe(bridge->calls[2].args[3]), "1400");
    EXPECT_EQ(describe(bridge->calls[2].args[4]), "29.99");
    EXPECT_EQ(bridge->calls[3].method, "ShowOfferwall");
    EXPECT_EQ(bridge->calls[4].method, "showMediationDebugger");
    // Closing the offerwall makes the demo ask for credits again.
    listenerOf("ShowOfferwall")->invoke("onClosed", {});
    EXPECT_EQ(bridge->calls.back().method, "GetOfferwall");
}

}  // namespace
