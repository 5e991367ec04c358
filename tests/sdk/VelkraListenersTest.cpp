/*
 * Exercises the listeners as the receiving end of SDK callbacks. Calls enter by method name
 * through invoke, directly through onResult with JSON text, or through the static onIosResult, and
 * must reach the typed handler with converted values. Handlers run under the world lock. Input of
 * the wrong type, shape or range has to end in a log line without reaching the handler, while good
 * entries next to bad ones still arrive. The text form of NoteData is checked at the end.
 */
#include "sdk/VelkraListeners.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/WorldLock.h"
#include "sdk/NoteData.h"

namespace {

using namespace VelkraSDK;

TEST(VelkraListeners, CallsArriveByMethodNameAndReachTheHandler) {
    // All handlers append to one list, so a single comparison covers both the converted values and
    // the order of arrival.
    std::vector<std::string> seen;
    SDKCallbackListener init([&](const std::string& result, bool organic, const std::string& network, const std::string& group) {
        seen.push_back(result + "," + (organic ? "organic" : "attributed") + "," + network + "," + group);
    });
    init.invoke("onResult", {std::string("ok"), false, std::string("Facebook"), std::string("g1")});

    CashoutCallbackListener cashout([&](bool accepted) { seen.push_back(accepted ? "accepted" : "refused"); });
    cashout.invoke("onResult", {true});

    OnGetOfferwallListener credits([&](int coins) { seen.push_back(std::to_string(coins)); });
    credits.invoke("onCredited", {std::int32_t(250)});

    OnIntersListener inters([&] { seen.push_back("interstitial closed"); });
    inters.invoke("onClosed", {});
    OnOfferwallListener wall([&] { seen.push_back("offerwall closed"); });
    wall.invoke("onClosed", {});

    EXPECT_EQ(seen, (std::vector<std::string>{"ok,attributed,Facebook,g1", "accepted", "250", "interstitial closed",
                                              "offerwall closed"}));
    EXPECT_EQ(init.javaInterface(), "com.velkra.sdk.VelkraBridge$VelkraBridgeListener");
    EXPECT_EQ(inters.javaInterface(), "com.velkra.sdk.VelkraBridge$OnInterstitialListener");
}

// The SDK calls back on threads of its own; its handlers wait for the world lock, which the main
// thread holds for each frame and while it builds the first scene.
TEST(VelkraListeners, HandlersRunUnderTheWorldLock) {
    // Atomic because the SDK thread writes it while this thread may be reading it.
    std::atomic<bool> credited{false};
    OnGetOfferwallListener credits([&](int) { credited = true; });
    std::thread sdkThread;
    {
        // Plays the part of a running frame. The thread is declared outside this block so that it
        // can be joined after the lock is released; joining it inside would deadlock, as the
        // handler waits for this same lock.
        engine::WorldLock frame(engine::worldMutex());
        sdkThread = std::thread([&] { credits.invoke("onCredited", {std::int32_t(5)}); });
        // Gives the other thread time to reach the lock. A handler that did not wait for it would
        // very likely have run by now.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(credited);
    }
    sdkThread.join();
    EXPECT_TRUE(credited);
}

TEST(VelkraListeners, UnexpectedCallsAreLoggedAndIgnored) {
    int calls = 0;
    OnGetOfferwallListener credits([&](int) { ++calls; });
    engine::Log::clear();
    // Three mismatches in turn: an argument of the wrong type, a missing argument, and a method
    // this listener does not have.
    credits.invoke("onCredited", {std::string("250")});
    credits.invoke("onCredited", {});
    credits.invoke("onClosed", {});
    // -1 and 1000001 lie just outside the accepted range, and the two INT limits guard against
    // overflow in the check.
    for (std::int32_t coins : {-1, -1000000, INT32_MIN, 1000001, INT32_MAX}) credits.invoke("onCredited", {coins});
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(engine::Log::contains("a credit of -1000000 coins is out of range (0 to 1000000); it was dropped"));
    // Both ends of the range are accepted, so the count goes from 0 to 2.
    credits.invoke("onCredited", {std::int32_t(1000000)});
    credits.invoke("onCredited", {std::int32_t(0)});
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(engine::Log::contains("OnGetOfferwallListener: unexpected call onCredited(\"250\")"));
}

TEST(VelkraListeners, EachRewardFormCallsOnlyItsOwnHandler) {
    int plain = 0;
    std::vector<double> values;
    OnRewardListener withoutValue([&] { ++plain; });
    OnRewardListener withValue([&](double v) { values.push_back(v); });

    engine::Log::clear();
    // A handler that takes no value is not called for a reward that carries one; the call is only
    // logged.
    withoutValue.invoke("onReward", {2.5});
    EXPECT_EQ(plain, 0);
    EXPECT_TRUE(engine::Log::contains("OnRewardListener.onReward: 2.5"));

    // Of these three calls two fit their handler: the first adds to the plain count and the last
    // delivers 4.0.
    withoutValue.invoke("onReward", {});
    withValue.invoke("onReward", {});
    withValue.invoke("onReward", {4.0});
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(values, std::vector<double>{4.0});
}

TEST(VelkraListeners, TheGearListIsReadLikeTheSDKSends) {
    std::vector<std::vector<CashOutData>> deliveries;
    GetGoldCashOutListener listener([&](const std::vector<CashOutData>& gears) { deliveries.push_back(gears); });

    // An empty array is a valid answer and is delivered as an empty list.
    listener.onResult("[]");
    // The bare 7 is not an object and is skipped, so two of the three elements arrive.
    listener.onResult(R"([{"country":"Brazil","abbr":"BR","amount":2.5,"gold":60000,"days":5,"watch":30},)"
                      R"({"country":"Japan","abbr":"JP","gold":1000,"amount":3,"days":"many"}, 7])");
    engine::Log::clear();
    // Neither text is an array, so the handler is not called and the number of deliveries stays at
    // 2.
    listener.onResult("not json");
    listener.onResult(R"({"country":"Brazil"})");
    EXPECT_TRUE(engine::Log::contains("not a JSON array"));

    ASSERT_EQ(deliveries.size(), 2u);
    EXPECT_TRUE(deliveries[0].empty());
    ASSERT_EQ(deliveries[1].size(), 2u);
    const auto& brazil = deliveries[1][0];
    EXPECT_EQ(brazil.country, "Brazil");
    EXPECT_EQ(brazil.abbr, "BR");
    EXPECT_DOUBLE_EQ(brazil.amount, 2.5);
    EXPECT_EQ(brazil.gold, 60000);
    EXPECT_EQ(brazil.days, 5);
    EXPECT_EQ(brazil.watch, 30);
    // Missing or mistyped members keep their defaults.
    const auto& japan = deliveries[1][1];
    EXPECT_EQ(japan.country, "Japan");
    EXPECT_EQ(japan.days, 0);
    EXPECT_EQ(japan.watch, 0);
}

// Gears decide what a redemption takes and pays: one that would give coins, pay nothing or a
// fortune, or name no country is dropped with a log line, and the others still arrive.
TEST(VelkraListeners, GearsThatCouldNotBeRedeemedAsTheyStandAreDropped) {
    std::vector<CashOutData> gears;
    GetGoldCashOutListener listener([&](const std::vector<CashOutData>& list) { gears = list; });
    engine::Log::clear();
    // Nine bad gears and a good one at the end. In order they have a negative amount and gold,
    // negative gold, zero gold, zero amount, a huge amount, no amount (which stays 0), gold beyond
    // the int range, an empty country and an overlong abbreviation.
    listener.onResult(R"([{"country":"US","abbr":"US","amount":-100,"gold":-1000000},)"
                      R"({"country":"US","abbr":"US","amount":5,"gold":-1000000},)"
                      R"({"country":"US","abbr":"US","amount":5,"gold":0},)"
                      R"({"country":"US","abbr":"US","amount":0,"gold":100},)"
                      R"({"country":"US","abbr":"US","amount":1e30,"gold":100},)"
                      R"({"country":"US","abbr":"US","gold":100},)"
                      R"({"country":"US","abbr":"US","amount":5,"gold":1e12},)"
                      R"({"country":"","abbr":"US","amount":5,"gold":100},)"
                      R"({"country":"US","abbr":"USUSUSUSU","amount":5,"gold":100},)"
                      R"({"country":"US","abbr":"US","amount":5,"gold":120000}])");
    ASSERT_EQ(gears.size(), 1u);
    EXPECT_EQ(gears[0].gold, 120000);
    int dropped = 0;
    // Counts only lines that begin with this text, each match adding 1.
    for (const auto& line : engine::Log::all()) dropped += line.text.find("CashOutData: a gear was dropped, ") == 0;
    EXPECT_EQ(dropped, 9);
    // The first gear is wrong in two members, and the amount is the one reported. The logged JSON
    // has its keys sorted, so abbr comes first although country was sent first.
    EXPECT_TRUE(engine::Log::contains(R"(a gear was dropped, its amount is out of range: {"abbr":"US","amount":-100)"));

    // 250 valid gears: the first 200 are kept and the other 50 are cut off by the limit.
    std::string many = "[";
    for (int i = 0; i < 250; ++i) many += std::string(i ? "," : "") + R"({"country":"US","abbr":"US","amount":1,"gold":1})";
    listener.onResult(many + "]");
    EXPECT_EQ(gears.size(), 200u);
    EXPECT_TRUE(engine::Log::contains("the gear list holds more than 200 gears; the rest were dropped"));
}

// The class remembers its newest instance without keeping it alive. Once that one is destroyed the
// entry does not fall back to an older instance, even though the first is still alive here.
TEST(VelkraListeners, TheStaticEntryForwardsToTheLatestLiveInstance) {
    std::vector<std::string> seen;
    auto first = std::make_shared<OnIntersListener>([&] { seen.push_back("first"); });
    auto second = std::make_shared<OnIntersListener>([&] { seen.push_back("second"); });
    OnIntersListener::onIosResult();
    second.reset();
    OnIntersListener::onIosResult();  // the latest is gone: nothing happens
    EXPECT_EQ(seen, std::vector<std::string>{"second"});
    EXPECT_EQ(OnIntersListener::instance(), nullptr);

    auto third = std::make_shared<SDKCallbackListener>(
        [&](const std::string& result, bool, const std::string&, const std::string&) { seen.push_back(result); });
    SDKCallbackListener::onIosResult("ios", true, "", "");
    EXPECT_EQ(seen.back(), "ios");
}

TEST(NoteData, TextForm) {
    EXPECT_EQ(NoteData().ToString(), "&cad=0&pad=0&scad=0&spad=0&tad=0&wad=0&fad=0&pcdAd=0");
    // Eight different values reveal any swapped pair of fields.
    EXPECT_EQ(NoteData(1, 2, 3, 4, 5, 6, 7, 8).ToString(), "&cad=1&pad=2&scad=3&spad=4&tad=5&wad=6&fad=7&pcdAd=8");
    EXPECT_EQ(NoteData(-1, 0, 0, 0, 0, 0, 0, 2147483647).ToString(),
              "&cad=-1&pad=0&scad=0&spad=0&tad=0&wad=0&fad=0&pcdAd=2147483647");
}

}  // namespace
