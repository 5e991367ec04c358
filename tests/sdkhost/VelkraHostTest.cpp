#include "sdkhost/VelkraHost.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <mutex>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/Log.h"
#include "engine/WorldLock.h"
#include "../sdk/BridgeSamples.h"
#include "sdk/VelkraApp.h"
#include "sdk/VelkraConfig.h"

namespace {

using namespace VelkraSDK;

// Records what the stand-in calls, and on which thread.
class RecordingProxy : public JavaProxy {
public:
    // The class name handed to JavaProxy is made up for the tests; the recorded lines hold only
    // the method and its arguments.
    RecordingProxy() : JavaProxy("test$Listener") {}
    void invoke(std::string_view method, const std::vector<JavaValue>& args) override {
        std::lock_guard lock(mutex);
        std::string line(method);
        // Each argument follows after one space in the form describe() gives it, and texts come
        // out quoted: a result line reads onResult "success" true "Organic" "".
        for (const auto& a : args) line += " " + describe(a);
        calls.push_back(line);
        // take() does not clear this list, so it grows over the whole test and its size counts all
        // callbacks so far, not those since the last take().
        threads.push_back(std::this_thread::get_id());
    }
    std::vector<std::string> take() {
        std::lock_guard lock(mutex);
        // exchange() moves the lines out and leaves an empty list in one step under the lock, so
        // no callback can slip in between reading and clearing, and no line is returned twice.
        return std::exchange(calls, {});
    }
    std::mutex mutex;
    std::vector<std::string> calls;
    std::vector<std::thread::id> threads;
};

// A file that cannot be opened gives an empty list, so callers check the number of lines before
// they index into it.
std::vector<std::string> readLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

const char* kGears = R"([{"country":"United States","abbr":"US","amount":1,"gold":24000,"days":1,"watch":10}])";

class VelkraHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name makes the folder its own, and it is removed first because a run that was
        // cut short leaves its ledger behind, whose verdicts would then answer this run's
        // requests.
        dir = std::filesystem::temp_directory_path() /
              ("velkra-host-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Log::clear();
    }
    void TearDown() override {
        // The host goes before its folder, so it is no longer there to write into a directory that
        // is being removed.
        host.reset();
        std::filesystem::remove_all(dir);
    }
    VelkraHost& make(HostSettings settings = {}) {
        // The new host is built before the assignment destroys the old one. A second make() in a
        // test keeps the folder and its files but loses all state held in memory, and references
        // returned earlier dangle.
        host = std::make_unique<VelkraHost>(settings, dir, kGears);
        return *host;
    }
    // One step of game time, then every due callback delivered.
    void step(double seconds) {
        host->advance(seconds);
        // An ASSERT in a helper leaves only the helper: the failure is recorded, but the calling
        // test goes on.
        ASSERT_TRUE(host->settle());
    }
    JavaValue call(std::string_view method, std::vector<JavaValue> args = {}) {
        return host->callStatic(VelkraApp::kBridgeClass, method, std::move(args));
    }
    void init() {
        // Every key here has the length and letters the format check asks for, such as 12
        // characters for the first and 86 for the fourth, so init logs no complaint. The run of K
        // also gives a test a text to search the log for.
        const VelkraConfigMAX config("abcdefghij12", "adv123", "act456", std::string(86, 'K'), "0123456789abcdef",
                                     "fedcba9876543210", std::string(60, 'T'), "1a2b3c4d");
        call("init", {config.ToJson(), proxy});
    }

    std::filesystem::path dir;
    std::unique_ptr<VelkraHost> host;
    std::shared_ptr<RecordingProxy> proxy = std::make_shared<RecordingProxy>();
};

// The stand-in answers every method of the SDK's table with the arguments its signature takes.
TEST_F(VelkraHostTest, EveryMethodOfTheSdkTableIsAnswered) {
    make();
    for (const auto& entry : kBridgeMethods) {
        engine::Log::clear();
        // The signature decides how many arguments are passed and of which types; the lambda
        // supplies a listener wherever the signature takes one. Clearing the log before each call
        // ties a "no method" line to this entry.
        call(entry.name, bridge_samples::sampleArgs(entry.signature, [](std::string_view) {
                 return std::make_shared<RecordingProxy>();
             }));
        EXPECT_FALSE(engine::Log::contains("VelkraHost: no method")) << entry.name << entry.signature;
    }
}

TEST_F(VelkraHostTest, InitAnswersOnItsOwnThreadAfterTheDelayWithTheSettingsAttribution) {
    make();
    init();
    step(0.4);
    EXPECT_TRUE(proxy->take().empty());
    // 0.4 s and 0.1 s add up to the default init delay of 0.5 s, so the answer is absent just
    // before the limit and present on it.
    step(0.1);
    EXPECT_EQ(proxy->take(), std::vector<std::string>{R"(onResult "success" false "Velkra Demo Network" "demo-adgroup")"});
    // Asserted because the next line indexes the list; it has to come before setOrganic(), whose
    // callback adds a second thread id.
    ASSERT_EQ(proxy->threads.size(), 1u);
    EXPECT_NE(proxy->threads[0], std::this_thread::get_id());

    // Changing the attribution later sends the result again.
    host->setOrganic(true);
    // No game time passes here, so the changed attribution is delivered at once and does not wait
    // for the init delay again.
    ASSERT_TRUE(host->settle());
    EXPECT_EQ(proxy->take(), std::vector<std::string>{R"(onResult "success" true "Organic" "")"});
    EXPECT_TRUE(engine::Log::all().size() > 0);
    EXPECT_FALSE(engine::Log::contains("KKKK"));
}

// A new attribution before the first result arrives replaces it, so the old one cannot land
// after the new.
TEST_F(VelkraHostTest, AnAttributionSetBeforeTheFirstResultIsTheOnlyOneSent) {
    make();
    init();
    host->setOrganic(true);
    ASSERT_TRUE(host->settle());
    // Steps past the 0.5 s at which the first answer was due. The lines are taken only afterwards,
    // so a stale "success" false line would show up beside the organic one.
    step(1.0);
    EXPECT_EQ(proxy->take(), std::vector<std::string>{R"(onResult "success" true "Organic" "")"});
}

TEST_F(VelkraHostTest, MalformedKeysAreReportedByFieldWithoutTheirValues) {
    make();
    // Three fields break their format in different ways: the first has 9 characters and the wrong
    // letters, the fourth has 1 character instead of 86, and the fifth has the right 16 characters
    // but in upper case. The log has to name the field and the rule without repeating the value.
    call("init", {VelkraConfigMAX("TOO-SHORT", "adv123", "act456", "k", "0123456789ABCDEF", "fedcba9876543210",
                                  std::string(60, 'T'), "1a2b3c4d")
                      .ToJson(),
                  proxy});
    EXPECT_TRUE(engine::Log::contains("adjust_token should be 12 lower-case letters and digits"));
    EXPECT_TRUE(engine::Log::contains("appkey should be 86"));
    EXPECT_TRUE(engine::Log::contains("rewordvideo should be 16"));
    EXPECT_FALSE(engine::Log::contains("TOO-SHORT"));
    EXPECT_FALSE(engine::Log::contains("0123456789ABCDEF"));
    step(1);
    EXPECT_EQ(proxy->take().size(), 1u);  // still initialised

    // A configuration that is not JSON leaves the SDK uninitialised: no answer, no ads.
    make();
    call("init", {std::string("not json"), proxy});
    // Five seconds cover both the 0.5 s init delay and the 2 s load, so silence here means that
    // neither was started.
    step(5);
    EXPECT_TRUE(proxy->take().empty());
    EXPECT_FALSE(std::get<bool>(call("RewardAdIsReady")));

    // The call listing masks every key.
    init();
    const auto calls = host->calls();
    EXPECT_EQ(calls.back().method, "init");
    EXPECT_EQ(calls.back().args[0].find("abcdefghij12"), std::string::npos);
    EXPECT_NE(calls.back().args[0].find(R"("adjust_token":"***")"), std::string::npos);
    // An empty value stays empty instead of becoming ***, so the listing still tells which keys
    // were left out.
    EXPECT_NE(calls.back().args[0].find(R"("tapjoy_offerwall":"")"), std::string::npos);
}

TEST_F(VelkraHostTest, ARewardedVideoRewardsOnlyWhenWatchedToTheEnd) {
    make();
    EXPECT_FALSE(std::get<bool>(call("RewardAdIsReady")));
    init();
    // The 2 s of loading count from the init call and include the 0.5 s before its answer: at 1.9
    // s nothing is ready, at 2.0 s the video is.
    step(1.9);
    EXPECT_FALSE(std::get<bool>(call("RewardAdIsReady")));
    step(0.1);
    EXPECT_TRUE(std::get<bool>(call("RewardAdIsReady")));
    // Drops the init result, which would otherwise stand before onReward in the lines compared
    // below.
    proxy->take();

    call("ShowRewardVideoAd", {proxy});
    EXPECT_EQ(host->showing().what, VelkraHost::Showing::RewardedVideo);
    // Showing uses up the loaded video, so readiness falls as soon as it starts.
    EXPECT_FALSE(std::get<bool>(call("RewardAdIsReady")));
    step(14.9);
    EXPECT_TRUE(proxy->take().empty());
    // Compared with a tolerance because 15 minus 14.9 is not exactly 0.1 in binary floating point.
    EXPECT_NEAR(host->showing().secondsLeft, 0.1, 1e-9);
    step(0.1);
    EXPECT_EQ(proxy->take(), std::vector<std::string>{"onReward"});
    EXPECT_EQ(host->showing().what, VelkraHost::Showing::Nothing);

    // The next one loads; closed early it gives nothing.
    step(2);
    call("ShowRewardVideoAd", {proxy});
    step(5);
    EXPECT_TRUE(host->closeShowing());
    // With fill 0 no further video loads, so the 20 s that follow can only show whether the closed
    // one still pays out late. It also leaves no video ready for the request at the end.
    host->setFill(VelkraHost::AdKind::Rewarded, 0);
    step(20);
    EXPECT_TRUE(proxy->take().empty());
    EXPECT_FALSE(host->closeShowing());

    // A request without a ready video shows nothing and never rewards.
    call("ShowRewardVideoAd", {proxy});
    EXPECT_EQ(host->showing().what, VelkraHost::Showing::Nothing);
}

TEST_F(VelkraHostTest, FillRateZeroNeverReadiesAndInterstitialsReportTheirClosing) {
    HostSettings settings;
    settings.rewarded.fill = 0;
    make(settings);
    init();
    // Far longer than the 2 s load, so only the fill rate can keep the rewarded video from being
    // ready, while the interstitial shows that loading as such works.
    step(30);
    EXPECT_FALSE(std::get<bool>(call("RewardAdIsReady")));
    EXPECT_TRUE(std::get<bool>(call("InterstitialIsReady")));
    proxy->take();

    call("ShowInterstitialAd", {proxy});
    call("ShowRewardVideoAd", {proxy});  // ignored while the interstitial shows
    step(5);
    EXPECT_EQ(proxy->take(), std::vector<std::string>{"onClosed"});
    step(2);
    call("ShowInterstitialAd", {proxy});
    // Unlike a rewarded video, an interstitial reports its closing even when it is cut short,
    // because the game waits on onClosed and not on a reward. settle() alone is enough, as no time
    // has to pass.
    EXPECT_TRUE(host->closeShowing());
    ASSERT_TRUE(host->settle());
    EXPECT_EQ(proxy->take(), std::vector<std::string>{"onClosed"});

    host->setFill(VelkraHost::AdKind::Rewarded, 1);
    step(2);
    EXPECT_TRUE(std::get<bool>(call("RewardAdIsReady")));
}

TEST_F(VelkraHostTest, OfferwallCompletionsBecomePendingCreditsDeliveredOneByOne) {
    make();
    init();
    step(1);
    proxy->take();
    // The wall crosses as its number: 1 is Tapjoy, as the next line confirms.
    call("ShowOfferwall", {std::int32_t(1), proxy});
    EXPECT_EQ(host->showing().wall, OfferWallType::Tapjoy);
    EXPECT_TRUE(host->completeOffer(0));
    EXPECT_TRUE(host->completeOffer(2));
    // The default settings have three offers, so the valid indexes are 0 to 2 and 3 is turned down
    // without a credit.
    EXPECT_FALSE(host->completeOffer(3));
    EXPECT_TRUE(host->finishShowing());
    host->credit(OfferWallType::Tapjoy, 50);
    ASSERT_TRUE(host->settle());
    EXPECT_EQ(proxy->take(), std::vector<std::string>{"onClosed"});
    // Closing the wall pays nothing by itself. The two offers, 800 and 120, and the direct credit
    // of 50 wait as 970 until the game asks for them.
    EXPECT_EQ(host->pendingCredits(OfferWallType::Tapjoy), 970);

    // Credits belong to the wall that earned them, so asking for wall 0 delivers nothing and
    // leaves the 970 in place.
    call("GetOfferwall", {std::int32_t(0), proxy});
    ASSERT_TRUE(host->settle());
    EXPECT_TRUE(proxy->take().empty());
    call("GetOfferwall", {std::int32_t(1), proxy});
    ASSERT_TRUE(host->settle());
    EXPECT_EQ(proxy->take(), (std::vector<std::string>{"onCredited 800", "onCredited 120", "onCredited 50"}));
    // Delivery removes a credit, so a second request finds nothing and no coin is paid twice.
    call("GetOfferwall", {std::int32_t(1), proxy});
    ASSERT_TRUE(host->settle());
    EXPECT_TRUE(proxy->take().empty());

    host->setFill(VelkraHost::AdKind::Offerwall, 0);
    call("ShowOfferwall", {std::int32_t(0), proxy});
    // The wall still opens without fill, but empty, so even index 0 is refused.
    EXPECT_FALSE(host->showing().hasOffers);
    EXPECT_FALSE(host->completeOffer(0));
    // No wall has the number 7, and such an argument is logged in the same way as a method that
    // does not exist.
    call("ShowOfferwall", {std::int32_t(7), proxy});
    EXPECT_TRUE(engine::Log::contains("no method ShowOfferwall"));
}

TEST_F(VelkraHostTest, CashOutRequestsAreReviewedByPolicyAndKeptInTheLedger) {
    HostSettings settings;
    settings.cashoutPolicy = HostSettings::CashoutPolicy::Rules;
    settings.minDays = 3;
    settings.minAdViews = 10;
    make(settings);
    const std::string gear = R"({"country":"US","abbr":"US","amount":1.0,"gold":24000,"days":1,"watch":10})";
    // Three days and 10 ad views just meet the minimums, so the limits are inclusive; the next
    // request has 2 days and fails. Neither gear carries a "request" key, so the same gear sent
    // twice counts as two requests with a verdict each.
    call("CashOut", {gear, std::int32_t(30000), std::int32_t(3), std::int32_t(10), 1.0, proxy});
    call("CashOut", {gear, std::int32_t(30000), std::int32_t(2), std::int32_t(10), 1.0, proxy});
    step(0.5);
    EXPECT_TRUE(proxy->take().empty());
    step(0.5);
    EXPECT_EQ(proxy->take(), (std::vector<std::string>{"onResult true", "onResult false"}));

    host->setCashoutPolicy(HostSettings::CashoutPolicy::Refuse);
    // Nine days and 99 ad views would pass the rules, so the refusal can come only from the new
    // policy.
    call("CashOut", {std::string("{}"), std::int32_t(0), std::int32_t(9), std::int32_t(99), 0.3, proxy});
    step(1);
    EXPECT_EQ(proxy->take(), std::vector<std::string>{"onResult false"});

    const auto lines = readLines(dir / VelkraHost::kLedgerFile);
    ASSERT_EQ(lines.size(), 3u);
    const auto first = nlohmann::json::parse(lines[0]);
    // The gear arrived as JSON text but is stored as an object, so its fields can be read without
    // a second parse. Refused requests get a line as well, which makes three in all.
    EXPECT_EQ(first["gear"]["gold"], 24000);
    EXPECT_EQ(first["coin"], 30000);
    EXPECT_EQ(first["accepted"], true);
    EXPECT_EQ(nlohmann::json::parse(lines[1])["reason"], "needs 3 days and 10 ad views");
    EXPECT_EQ(nlohmann::json::parse(lines[2])["reason"], "refused by policy");
}

// A ledger that cannot be read or written leaves the request unanswered (the game keeps it in
// review and asks again) rather than blocking on a FIFO or paying without a line that stops a repeat.
TEST_F(VelkraHostTest, ACashOutRequestIsAnsweredOnlyOnceItsVerdictIsInTheLedger) {
    HostSettings settings;
    settings.cashoutPolicy = HostSettings::CashoutPolicy::Accept;
    make(settings);
    const auto ledger = dir / VelkraHost::kLedgerFile;
    const std::string gear = R"({"amount":1.0,"gold":24000,"request":"1@2026-12-30-06:00:00"})";
    // Sends the same gear with the same request key each time and waits out the 1 s review, so the
    // outcome changes only with the ledger and the policy.
    const auto ask = [&] {
        call("CashOut", {gear, std::int32_t(30000), std::int32_t(3), std::int32_t(10), 1.0, proxy});
        step(1);
        return proxy->take();
    };
    // Opening a FIFO in the ordinary way blocks until the other end is opened, and nobody opens it
    // here, so a plain open would hang the test instead of failing it.
    ASSERT_EQ(mkfifo(ledger.c_str(), 0600), 0);
    EXPECT_TRUE(ask().empty());
    EXPECT_TRUE(engine::Log::contains("VelkraHost: cash-out requests stay unanswered:"));
    std::filesystem::remove(ledger);
    std::filesystem::create_directory(ledger);
    EXPECT_TRUE(ask().empty());

    std::filesystem::remove(ledger);
    // Exactly one answer: the two earlier attempts were neither recorded as verdicts nor kept back
    // to be answered now.
    EXPECT_EQ(ask(), std::vector<std::string>{"onResult true"});
    host->setCashoutPolicy(HostSettings::CashoutPolicy::Refuse);
    // The policy now refuses, yet the key's recorded verdict wins, and the repeat adds no second
    // line.
    EXPECT_EQ(ask(), std::vector<std::string>{"onResult true"}) << "the repeat keeps its verdict";
    EXPECT_EQ(readLines(ledger).size(), 1u);

    // A line the Java stand-in wrote keeps its key beside the gear, which it writes as a text.
    std::ofstream(ledger, std::ios::app) << R"({"request":"0@2026-12-29-06:00:00","gear":"{}","accepted":true})" << '\n';
    // The new host has nothing in memory, so the accepted verdict can only come from the ledger on
    // disk. The temporary stream above was closed at the end of its statement, so the line is
    // already written.
    make(settings);
    host->setCashoutPolicy(HostSettings::CashoutPolicy::Refuse);
    call("CashOut", {std::string(R"({"request":"0@2026-12-29-06:00:00"})"), std::int32_t(1), std::int32_t(1),
                     std::int32_t(1), 1.0, proxy});
    step(1);
    EXPECT_EQ(proxy->take(), std::vector<std::string>{"onResult true"});
}

TEST_F(VelkraHostTest, AnalyticsEventsAreKeptInOrderAndAppendedAsJsonLines) {
    make();
    call("Event", {std::string("LEVEL"), std::string("1"), std::string("ENTER")});
    call("Event", {std::string("CUSTOM"), std::string("ClickFreeCoin"), std::string("1")});
    const auto events = host->events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].name, "ClickFreeCoin");
    const auto lines = readLines(dir / VelkraHost::kAnalyticsFile);
    ASSERT_EQ(lines.size(), 2u);
    const auto line = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(line["seq"], 1);
    EXPECT_EQ(line["kind"], "LEVEL");
    EXPECT_EQ(line["name"], "1");
    EXPECT_EQ(line["value"], "ENTER");
    // Only the length is checked, because the time itself differs from run to run.
    EXPECT_EQ(line["time"].get<std::string>().size(), 19u);
}

TEST_F(VelkraHostTest, AFifoInPlaceOfTheAnalyticsFileDoesNotBlockTheEvents) {
    make();
    ASSERT_EQ(mkfifo((dir / VelkraHost::kAnalyticsFile).c_str(), 0600), 0);
    engine::Log::clear();
    call("Event", {std::string("CUSTOM"), std::string("ClickFreeCoin"), std::string("1")});
    // The event is kept in memory even though the file cannot take it, so events() stays complete
    // when the appending fails.
    EXPECT_EQ(host->events().size(), 1u);
    EXPECT_TRUE(engine::Log::contains("VelkraHost: cannot append analytics events to"));
}

// A link in place of an appended file would write outside the data folder: whether it points at a
// file there or at nothing yet, it is refused with a log line and the file outside stays as it was.
TEST_F(VelkraHostTest, LinksInPlaceOfTheAppendedFilesWriteNothingOutsideTheFolder) {
    HostSettings settings;
    settings.cashoutPolicy = HostSettings::CashoutPolicy::Accept;
    make(settings);
    // A sibling of the test folder, so a write that followed a link would land here and be seen.
    // TearDown() removes only the test folder, hence the removal at the end of the test.
    const auto outside = dir.parent_path() / (dir.filename().string() + "-outside");
    std::filesystem::create_directories(outside);
    std::ofstream(outside / "kept") << "kept\n";
    std::filesystem::create_symlink(outside / "kept", dir / VelkraHost::kLedgerFile);
    // This link's target does not exist: opening it to append would create the file outside, which
    // the check for "made" further down would catch.
    std::filesystem::create_symlink(outside / "made", dir / VelkraHost::kAnalyticsFile);

    call("Event", {std::string("CUSTOM"), std::string("ClickFreeCoin"), std::string("1")});
    EXPECT_TRUE(engine::Log::contains("VelkraHost: cannot append analytics events to " +
                                      (dir / VelkraHost::kAnalyticsFile).string() + " (" +
                                      (dir / VelkraHost::kAnalyticsFile).string() + " is a symbolic link)"));
    call("CashOut", {std::string(R"({"amount":1.0,"gold":24000,"request":"1@2026-12-30-06:00:00"})"),
                     std::int32_t(30000), std::int32_t(3), std::int32_t(10), 1.0, proxy});
    step(1);
    EXPECT_TRUE(proxy->take().empty()) << "no verdict without its ledger line";
    EXPECT_TRUE(engine::Log::contains((dir / VelkraHost::kLedgerFile).string() + " is a symbolic link"));
    EXPECT_EQ(readLines(outside / "kept"), std::vector<std::string>{"kept"});
    EXPECT_FALSE(std::filesystem::exists(outside / "made"));
    std::filesystem::remove_all(outside);
}

TEST_F(VelkraHostTest, TheGearListAndOtherAnswers) {
    make();
    call("GetGoldCashOut", {proxy});
    ASSERT_TRUE(host->settle());
    // The gear list is handed on as one text, not as parsed values, so the expected line holds the
    // whole JSON quoted and escaped once more.
    EXPECT_EQ(proxy->take(), std::vector<std::string>{"onResult " + nlohmann::json(kGears).dump()});
    EXPECT_EQ(std::get<std::int64_t>(call("Vibrator", {JavaLongArray{0, 100}})), 0);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(call("Unknown")));
    // The method exists, but under another class name, so the class has to be checked before the
    // method.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(
        host->callStatic("com.other.Bridge", "RewardAdIsReady", {})));
    EXPECT_TRUE(engine::Log::contains("no Java class com.other.Bridge"));
}

TEST_F(VelkraHostTest, CallbacksWaitWhileTheMainThreadHoldsTheWorldLock) {
    make();
    {
        engine::WorldLock frame(engine::worldMutex());
        call("GetGoldCashOut", {proxy});
        // This thread holds the lock, so the callback cannot run and settle() has to give up after
        // its 50 ms and return false.
        EXPECT_FALSE(host->settle(std::chrono::milliseconds(50)));
        EXPECT_TRUE(proxy->take().empty()) << "a callback ran during a frame";
    }
    // The lock ended with the braces above; the waiting callback was held back, not lost, and
    // arrives exactly once.
    ASSERT_TRUE(host->settle());
    EXPECT_EQ(proxy->take().size(), 1u);
}

TEST(HostSettings, ReadsTheFileAndKeepsDefaultsForWhatIsMissingOrWrong) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("velkra-host-settings-test-" + std::to_string(::getpid()) + ".json");
    // The file mixes good and bad values inside one object: "fill" is usable while "show_seconds"
    // is a text, and "init_delay" is negative. The temporary stream closes at the end of the
    // statement, so load() sees the whole file.
    std::ofstream(file) << R"({"organic": true, "rewarded": {"fill": 0.5, "show_seconds": "long"},
        "offerwall": {"offers": [{"title": "One", "coins": 5}]}, "cashout": {"policy": "rules", "min_days": 4},
        "init_delay": -1})";
    engine::Log::clear();
    const auto s = HostSettings::load(file);
    EXPECT_TRUE(s.organic);
    EXPECT_DOUBLE_EQ(s.rewarded.fill, 0.5);
    // A bad value costs only its own field: this one falls back to 15 while fill beside it keeps
    // 0.5.
    EXPECT_DOUBLE_EQ(s.rewarded.showSeconds, 15);
    EXPECT_DOUBLE_EQ(s.initDelay, 0.5);
    // A list in the file replaces the three default offers and is not added to them.
    ASSERT_EQ(s.offers.size(), 1u);
    EXPECT_EQ(s.offers[0].coins, 5);
    EXPECT_EQ(s.cashoutPolicy, HostSettings::CashoutPolicy::Rules);
    EXPECT_EQ(s.minDays, 4);
    EXPECT_TRUE(engine::Log::contains("rewarded.show_seconds must be"));
    EXPECT_TRUE(engine::Log::contains("init_delay must be"));

    std::ofstream(file) << "{ damaged";
    EXPECT_FALSE(HostSettings::load(file).organic);
    EXPECT_TRUE(engine::Log::contains("is not a JSON object"));
    std::filesystem::remove(file);
    // With no file at all the defaults apply, three offers among them.
    EXPECT_EQ(HostSettings::load(file).offers.size(), 3u);
}

}  // namespace
