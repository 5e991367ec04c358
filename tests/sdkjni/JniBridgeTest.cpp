#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <thread>

#include "engine/Log.h"
#include "sdk/BridgeMethods.h"
#include "sdk/VelkraApp.h"
#include "sdkjni/GlobalRef.h"
#include "sdkjni/desktop/JavaHost.h"
#include "sdkjni/JavaVm.h"
#include "sdkjni/ListenerHandles.h"
#include "sdkjni/OrderedCallbacks.h"
#include "engine/WorldLock.h"

namespace {

using namespace VelkraSDK;
using sdkjni::GlobalRef;
using sdkjni::JavaHost;
using sdkjni::JniBridge;
using sdkjni::ListenerHandles;

// One Java VM for the whole binary, as in the game: a VM cannot be started twice in a process.
class JavaVmEnvironment : public ::testing::Environment {
public:
    // Runs before the first test. A fatal failure here makes GoogleTest skip the tests, so none of
    // them runs without a VM.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(sdkjni::startJavaVm(TWOFOLD_TEST_JAVA_JAR, error)) << error;
    }
};
// The constant exists only so that the registration runs while statics are initialised, before the
// tests start. GoogleTest takes ownership of the environment, so it must not be deleted here.
const auto* const kVm = ::testing::AddGlobalTestEnvironment(new JavaVmEnvironment);

// The Java stand-in configured afresh and installed as the SDK's bridge, its time moved by hand.
class JniBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::clear();
        // Counted before the bridge exists, so a test can check that the number returns to this
        // value once the bridge is gone.
        baseRefs = GlobalRef::live();
        dataDir = std::filesystem::temp_directory_path() / ("twofold-jni-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dataDir);
        bridge = std::make_shared<JniBridge>();
        ASSERT_TRUE(bridge->ok());
        HostSettings settings;
        // One second of review, the time the cash-out tests step over with 0.5 s and 0.6 s or with
        // 1.1 s.
        settings.reviewSeconds = 1;
        host = std::make_unique<JavaHost>(
            bridge, settings, R"([{"country":"United States","abbr":"US","amount":1,"gold":24000,"days":1,"watch":10}])",
            dataDir.string());
        // From here on the static VelkraApp calls reach Java; the SDK shares ownership of the
        // bridge until SetBridge(nullptr).
        VelkraApp::SetBridge(bridge);
    }
    void TearDown() override {
        // The SDK lets go first, so that bridge.reset() is not left with another owner keeping the
        // bridge alive. A test may have released all three already; repeating it does no harm.
        VelkraApp::SetBridge(nullptr);
        host.reset();
        bridge.reset();
        std::filesystem::remove_all(dataDir);
    }
    // Initialised, the first ads loaded.
    void startSdk() {
        VelkraApp::InitByMAX(VelkraConfigMAX{}, std::make_shared<SDKCallbackListener>(nullptr));
        // Just over the 2 s an ad takes to load, so a rewarded video is ready when this returns.
        advance(2.1);
    }
    void advance(double seconds) {
        host->advance(seconds);
        ASSERT_TRUE(host->settle());
    }
    std::vector<std::string> callNames() const {
        std::vector<std::string> names;
        for (const auto& call : host->calls()) names.push_back(call.method);
        return names;
    }

    int baseRefs = 0;
    std::filesystem::path dataDir;
    std::shared_ptr<JniBridge> bridge;
    std::unique_ptr<JavaHost> host;
};

TEST_F(JniBridgeTest, EveryOperationReachesItsJavaMethodWithItsJavaTypes) {
    // No time is advanced until all calls are made, so no ad can have loaded when the two
    // readiness calls ask.
    VelkraApp::InitByMAX(VelkraConfigMAX("a", "b", "c", "d", "e", "f", "g", "h"),
                         std::make_shared<SDKCallbackListener>(nullptr));
    VelkraApp::LevelEvent("1", EventValue::FAIL);
    VelkraApp::CustomEvent("OpenFreeCoin", "1");
    VelkraApp::Cashout(CashOutData{}, 24000, 3, 17, 1.5, std::make_shared<CashoutCallbackListener>(nullptr));
    VelkraApp::GetGoldCashOut(std::make_shared<GetGoldCashOutListener>(nullptr));
    VelkraApp::ShowRewardVideoAd(std::make_shared<OnRewardListener>(std::function<void()>()));
    VelkraApp::ShowInterstitialAd(std::make_shared<OnIntersListener>(nullptr));
    EXPECT_FALSE(VelkraApp::InterstitialIsReady()) << "nothing has loaded yet";
    EXPECT_FALSE(VelkraApp::RewardAdIsReady());
    VelkraApp::showMediationDebugger();
    VelkraApp::ShowOfferwall(OfferWallType::Tapjoy, std::make_shared<OnOfferwallListener>(nullptr));
    VelkraApp::GetOfferwall(OfferWallType::Ironsource, std::make_shared<OnGetOfferwallListener>(nullptr));
    EXPECT_EQ(VelkraApp::Vibrator({100, 200, 300}), 0);

    EXPECT_EQ(callNames(), (std::vector<std::string>{"init", "Event", "Event", "CashOut", "GetGoldCashOut",
                                                     "ShowRewardVideoAd", "ShowInterstitialAd", "InterstitialIsReady",
                                                     "RewardAdIsReady", "showMediationDebugger", "ShowOfferwall",
                                                     "GetOfferwall", "Vibrator"}));
    const auto calls = host->calls();
    // Asserted because the checks below index up to calls[12].
    ASSERT_EQ(calls.size(), 13u);
    // A listener is listed by its Java interface in angle brackets, which shows that the right
    // glue type was created for the call.
    EXPECT_EQ(calls[0].args[1], "<com.velkra.sdk.VelkraBridge$VelkraBridgeListener>");
    // Texts are listed with quotes and numbers without, so this also tells a text "1" from an
    // integer 1.
    EXPECT_EQ(calls[1].args, (std::vector<std::string>{"\"LEVEL\"", "\"1\"", "\"FAIL\""}));
    // The arguments of CashOut are the gear, coins, days, ad views, amount and listener, so index
    // 1 is the 24000 coins and index 3 the 17 ad views.
    EXPECT_EQ(calls[3].args[1], "24000");
    EXPECT_EQ(calls[3].args[3], "17");
    // The fraction matters: passed as an integer, 1.5 would arrive as 1.
    EXPECT_EQ(calls[3].args[4], "1.5") << "the amount crosses as a double";
    EXPECT_EQ(calls[10].args, (std::vector<std::string>{"1", "<com.velkra.sdk.VelkraBridge$OnOfferwallListener>"}));
    EXPECT_EQ(calls[12].args, (std::vector<std::string>{"[100, 200, 300]"}));
    EXPECT_FALSE(engine::Log::contains("JNI:")) << "no call failed";

    advance(2);
    EXPECT_TRUE(VelkraApp::RewardAdIsReady()) << "the readiness is the Java side's";
}

TEST_F(JniBridgeTest, TextsCrossBothWaysWithCharactersOutsideTheBasicPlane) {
    // The euro sign and the two Chinese characters take three bytes each in UTF-8, the emoji four.
    // Java stores the emoji as a surrogate pair, and JNI's own UTF functions use a modified
    // encoding that has no four-byte form, so text passed straight through them would not survive.
    const std::string name = "Gewinn \xE2\x82\xAC \xE9\x87\x91\xE5\xB8\x81 \xF0\x9F\x98\x80 \"quoted\"\n";
    VelkraApp::CustomEvent(name, "1");
    ASSERT_EQ(host->events().size(), 1u);
    EXPECT_EQ(host->events()[0].name, name);
    VelkraApp::CustomEvent("bad \xFF byte", "1");
    // The three bytes EF BF BD are U+FFFD in UTF-8. Only the bad byte is replaced and the text
    // around it stays whole.
    EXPECT_EQ(host->events()[1].name, "bad \xEF\xBF\xBD byte") << "a byte that is not UTF-8 becomes U+FFFD";
}

TEST_F(JniBridgeTest, CallbacksComeOnTheJavaThreadWithTheirArguments) {
    std::vector<std::string> seen;
    std::thread::id callbackThread;
    VelkraApp::InitByMAX(VelkraConfigMAX{}, std::make_shared<SDKCallbackListener>(
                                                [&](const std::string& result, bool organic, const std::string& network,
                                                    const std::string& adgroup) {
                                                    // Runs on the Java thread. The captured locals
                                                    // outlive it because advance() waits for the
                                                    // callback before the test reads them.
                                                    callbackThread = std::this_thread::get_id();
                                                    seen.push_back(result + " " + (organic ? "organic " : "paid ") +
                                                                   network + " " + adgroup);
                                                }));
    std::vector<CashOutData> gears;
    VelkraApp::GetGoldCashOut(std::make_shared<GetGoldCashOutListener>([&](const auto& list) { gears = list; }));
    // Just past the 0.5 s init delay. The gear list needs no delay of its own and is delivered by
    // the same settle().
    advance(0.6);
    EXPECT_EQ(seen, (std::vector<std::string>{"success paid Velkra Demo Network demo-adgroup"}));
    EXPECT_NE(callbackThread, std::this_thread::get_id());
    ASSERT_EQ(gears.size(), 1u);
    EXPECT_EQ(gears[0].gold, 24000);

    bool accepted = false;
    VelkraApp::Cashout(CashOutData{}, 0, 1, 1, 1, std::make_shared<CashoutCallbackListener>([&](bool a) { accepted = a; }));
    // Half a second lies inside the 1 s review; the 0.6 s below brings the total to 1.1 s and the
    // verdict is due.
    advance(0.5);
    EXPECT_FALSE(accepted) << "the review takes a second";
    advance(0.6);
    EXPECT_TRUE(accepted);

    // Credited before the game asks, so the 120 coins wait on the Java side until GetOfferwall
    // collects them. No game time is needed, only settle().
    host->credit(OfferWallType::Tapjoy, 120);
    int credited = 0;
    VelkraApp::GetOfferwall(OfferWallType::Tapjoy, std::make_shared<OnGetOfferwallListener>([&](int c) { credited += c; }));
    ASSERT_TRUE(host->settle());
    EXPECT_EQ(credited, 120);
}

// The Java stand-in keeps a request's verdict by its key, as the native one does, and answers only
// once the verdict is in its ledger: a FIFO in the ledger's place leaves the request unanswered.
TEST_F(JniBridgeTest, ARepeatedCashOutRequestKeepsItsVerdictAndAnUnusableLedgerLeavesItUnanswered) {
    std::vector<bool> answers;
    const auto ask = [&](std::string_view key) {
        VelkraApp::Cashout(CashOutData{}, 0, 1, 1, 1,
                           std::make_shared<CashoutCallbackListener>([&](bool a) { answers.push_back(a); }), key);
        // Longer than the 1 s review, so a missing answer means it was withheld, not that it is
        // still to come.
        advance(1.1);
    };
    host->setCashoutPolicy(HostSettings::CashoutPolicy::Accept);
    ask("1@2026-12-30-06:00:00");
    host->setCashoutPolicy(HostSettings::CashoutPolicy::Refuse);
    // Same key as before under the opposite policy: the recorded acceptance is repeated. The third
    // request has a new key and is refused, which gives true, true, false.
    ask("1@2026-12-30-06:00:00");
    ask("2@2026-12-30-06:00:01");
    EXPECT_EQ(answers, (std::vector<bool>{true, true, false}));
    const auto ledger = dataDir / "velkra-cashout-ledger.jsonl";
    std::ifstream in(ledger);
    std::vector<nlohmann::json> lines;
    for (std::string text; std::getline(in, text);) lines.push_back(nlohmann::json::parse(text));
    ASSERT_EQ(lines.size(), 2u) << "a repeat adds no line";
    EXPECT_EQ(lines[0]["request"], "1@2026-12-30-06:00:00");
    EXPECT_EQ(lines[1]["accepted"], false);

    std::filesystem::remove(ledger);
    // Opening a FIFO blocks until the other end is opened, so the Java side has to notice it
    // instead of hanging its thread.
    ASSERT_EQ(::mkfifo(ledger.c_str(), 0600), 0);
    ask("3@2026-12-30-06:00:02");
    // Still the three answers from above; the fourth request got none.
    EXPECT_EQ(answers.size(), 3u) << "no answer without the ledger line";
}

TEST_F(JniBridgeTest, AJavaExceptionIsLoggedClearedAndTheNextCallWorks) {
    startSdk();
    // An ad is ready after startSdk(), so the false below comes from the exception and not from a
    // missing ad. Only the next call is made to fail.
    host->throwNext("RewardAdIsReady");
    EXPECT_FALSE(VelkraApp::RewardAdIsReady()) << "a call that threw gives nothing";
    EXPECT_TRUE(engine::Log::contains(
        "JNI: RewardAdIsReady threw java.lang.IllegalStateException: the stand-in was told to fail RewardAdIsReady"));
    // JNI allows hardly any calls while an exception is pending, so this one works only because
    // the bridge cleared the last.
    EXPECT_TRUE(VelkraApp::RewardAdIsReady());

    // A failed lookup of a method or a class also leaves a Java exception pending. Both cases have
    // to give an empty value and clear it, which the readiness call after them proves.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(bridge->callStatic(VelkraApp::kBridgeClass, "NoSuchMethod", {})));
    EXPECT_TRUE(engine::Log::contains("JNI: no static method NoSuchMethod"));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(bridge->callStatic("com.velkra.sdk.Missing", "init", {})));
    EXPECT_TRUE(VelkraApp::RewardAdIsReady()) << "nothing was left pending";

    // A handler that throws does not unwind into the VM.
    VelkraApp::GetGoldCashOut(std::make_shared<GetGoldCashOutListener>(
        [](const std::vector<CashOutData>&) { throw std::runtime_error("handler fault"); }));
    ASSERT_TRUE(host->settle());
    EXPECT_TRUE(engine::Log::contains("JNI: the game's onResult handler failed: handler fault"));
}

TEST_F(JniBridgeTest, AListenerLivesWhileJavaHoldsItAndAReleasedOneIsNeverCalled) {
    startSdk();
    int rewards = 0;
    auto listener = std::make_shared<OnRewardListener>([&] { ++rewards; });
    std::weak_ptr<OnRewardListener> watched = listener;
    // The test gives up its own reference here, so from now on the weak pointer shows whether the
    // bridge still holds the listener.
    VelkraApp::ShowRewardVideoAd(std::move(listener));
    EXPECT_FALSE(watched.expired()) << "held for the Java side while the video shows";
    ASSERT_TRUE(host->finishShowing());
    ASSERT_TRUE(host->settle());
    EXPECT_EQ(rewards, 1);

    // Dropped by the stand-in after the showing: collected, the handle goes, and the listener with it.
    for (int i = 0; i < 50 && !watched.expired(); ++i)
        bridge->callStatic(JniBridge::kNativeListener, "collect", {std::int64_t(100)});
    EXPECT_TRUE(watched.expired());

    // The game lets go while a reward is due: the Java thread's call finds nothing and is dropped.
    advance(2.1);
    VelkraApp::ShowRewardVideoAd(std::make_shared<OnRewardListener>([&] { ++rewards; }));
    // Drops the C++ side while Java still holds its handle. The late callback has to look that
    // handle up, find nothing and leave the count at 1.
    ListenerHandles::instance().releaseAll();
    ASSERT_TRUE(host->finishShowing());
    ASSERT_TRUE(host->settle());
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(engine::Log::contains("which the game has let go; dropped"));
}

TEST_F(JniBridgeTest, ANativeThreadAttachesForItsCallsAndDetachesWhenItEnds) {
    const auto javaThreads = [&] {
        // Asks the VM itself, so the number covers attached native threads as well as those Java
        // started.
        return std::get<std::int32_t>(bridge->callStatic("java.lang.Thread", "activeCount", {}));
    };
    const int before = javaThreads();
    int during = 0;
    std::thread native([&] {
        VelkraApp::CustomEvent("FromANativeThread", "1");
        // Counted on the native thread after its first call has attached it, so it finds itself in
        // the number.
        during = javaThreads();
    });
    native.join();
    // Read only after join(), which also has to come before the last count, since the thread
    // detaches as it ends.
    EXPECT_EQ(during, before + 1);
    EXPECT_EQ(javaThreads(), before);
    ASSERT_EQ(host->events().size(), 1u);
}

TEST_F(JniBridgeTest, GlobalReferencesGoWithTheBridge) {
    VelkraApp::InitByMAX(VelkraConfigMAX{}, std::make_shared<SDKCallbackListener>(nullptr));
    // The first calls come before the count, so whatever the bridge keeps from first use is
    // already part of held and the loop below shows only growth per call.
    for (int i = 0; i < 3; ++i) VelkraApp::CustomEvent("Repeated", "1");
    const int held = GlobalRef::live();
    EXPECT_GT(held, baseRefs);
    for (int i = 0; i < 50; ++i) {
        VelkraApp::CustomEvent("Repeated", "1");
        VelkraApp::RewardAdIsReady();
    }
    EXPECT_EQ(GlobalRef::live(), held) << "calls make no global references of their own";

    VelkraApp::SetBridge(nullptr);
    // Same order as in TearDown(): the SDK's share, then the host, then the bridge, after which
    // the count has to be back at its starting value.
    host.reset();
    bridge.reset();
    EXPECT_EQ(GlobalRef::live(), baseRefs);
}

// The Java side against the SDK's table: the stand-in's VelkraBridge has exactly the table's static
// methods, each listener interface exactly the table's callbacks, and the Java glue implements
// every interface. (The stand-in mirrors the publisher's class, so this is the contract the
// release build meets.)
class JavaSideTest : public ::testing::Test {
protected:
    // A JNIEnv belongs to one thread, so this one may be used only on the thread that builds the
    // fixture. The VM is running by then, as the environment's SetUp() comes before any fixture.
    JNIEnv* env = sdkjni::threadEnv();
    // -Xcheck:jni wants every call that may throw checked.
    void checked() {
        if (!env->ExceptionCheck()) return;
        // Cleared before the failure is reported, so the test can go on making JNI calls.
        env->ExceptionClear();
        ADD_FAILURE() << "a Java exception";
    }
    // Takes the JNI form with slashes, as in java/lang/Class, and a dollar sign before a nested
    // class. A missing class gives null with the exception cleared, so the caller decides whether
    // that is a failure. The result is a local reference that the caller's LocalFrame releases.
    jclass find(const std::string& slashed) {
        jclass found = env->FindClass(slashed.c_str());
        if (!found) env->ExceptionClear();
        return found;
    }
    // The public methods a class declares (static ones, or instance ones of an interface), by name.
    std::multiset<std::string> declared(jclass type, bool statics) {
        jclass classClass = find("java/lang/Class");
        jclass methodClass = find("java/lang/reflect/Method");
        auto methods = static_cast<jobjectArray>(env->CallObjectMethod(
            type, env->GetMethodID(classClass, "getDeclaredMethods", "()[Ljava/lang/reflect/Method;")));
        checked();
        const jmethodID getName = env->GetMethodID(methodClass, "getName", "()Ljava/lang/String;");
        const jmethodID getModifiers = env->GetMethodID(methodClass, "getModifiers", "()I");
        std::multiset<std::string> names;
        for (jsize i = 0; i < env->GetArrayLength(methods); ++i) {
            jobject m = env->GetObjectArrayElement(methods, i);
            checked();
            const jint modifiers = env->CallIntMethod(m, getModifiers);
            checked();
            constexpr jint kPublic = 0x1, kStatic = 0x8;
            // For a public static method the modifiers hold 0x1 and 0x8. The masked value is 8,
            // not 1, so it has to become a bool before it can be compared with statics.
            if ((modifiers & kPublic) && bool(modifiers & kStatic) == statics) {
                auto name = static_cast<jstring>(env->CallObjectMethod(m, getName));
                checked();
                const char* chars = env->GetStringUTFChars(name, nullptr);
                names.insert(chars);
                // The characters belong to the VM until they are released; insert() has already
                // made its own copy.
                env->ReleaseStringUTFChars(name, chars);
                env->DeleteLocalRef(name);
            }
            // Released on every pass, so a class with many methods does not fill the local
            // reference frame.
            env->DeleteLocalRef(m);
        }
        return names;
    }
};

TEST_F(JavaSideTest, TheJavaClassesHaveExactlyTheMethodsOfTheSdkTable) {
    ASSERT_TRUE(env);
    // Releases the local references made in this test when it ends, among them the classes that
    // find() returns.
    sdkjni::LocalFrame frame(env, 256);
    jclass bridge = find("com/velkra/sdk/VelkraBridge");
    ASSERT_TRUE(bridge);
    std::multiset<std::string> methods;
    for (const auto& entry : kBridgeMethods) {
        methods.insert(std::string(entry.name));
        // The comparison of names below would miss a changed parameter or return type, so each
        // signature is looked up too.
        EXPECT_TRUE(env->GetStaticMethodID(bridge, std::string(entry.name).c_str(), std::string(entry.signature).c_str()))
            << "VelkraBridge." << entry.name << entry.signature;
        // A failed lookup leaves NoSuchMethodError pending, which has to go before the next JNI
        // call; the loop then reports every mismatch and not just the first.
        env->ExceptionClear();
    }
    EXPECT_EQ(declared(bridge, true), methods) << "VelkraBridge's public static methods";

    std::map<std::string, std::multiset<std::string>> callbacks;
    // The table has one row per callback, so the rows are grouped by listener to compare each
    // interface as a whole.
    for (const auto& entry : kBridgeCallbacks) callbacks[std::string(entry.listener)].insert(std::string(entry.method));
    for (const auto& [listener, names] : callbacks) {
        jclass type = find("com/velkra/sdk/VelkraBridge$" + listener);
        ASSERT_TRUE(type) << listener;
        EXPECT_EQ(declared(type, false), names) << listener << "'s methods";
        jclass glue = find("com/twofold/sdkjni/NativeListener$" + listener);
        // The null check comes first because IsAssignableFrom needs a real class. Its first
        // argument is the implementing class, the second the interface.
        EXPECT_TRUE(glue && env->IsAssignableFrom(glue, type)) << "NativeListener$" << listener << " implements it";
    }
    for (const auto& entry : kBridgeCallbacks) {
        jclass type = find("com/velkra/sdk/VelkraBridge$" + std::string(entry.listener));
        // Checks the signatures, which the comparison of names above does not cover.
        EXPECT_TRUE(env->GetMethodID(type, std::string(entry.method).c_str(), std::string(entry.signature).c_str()))
            << entry.listener << "." << entry.method << entry.signature;
        env->ExceptionClear();
    }
}

// A callback that finds the world lock taken (a long frame) does not keep the SDK's thread: it is
// logged and runs once the lock is free, and those after it run after it.
TEST(OrderedCallbacksTest, CallbacksThatFindTheLockTakenRunLaterInTheirOrder) {
    engine::Log::clear();
    sdkjni::OrderedCallbacks callbacks;
    std::vector<std::string> ran;
    {
        engine::WorldLock frame(engine::worldMutex());
        std::thread sdk([&] {
            // The name is captured by value because the callback runs after this loop has ended;
            // ran is captured by reference and outlives both.
            for (const char* name : {"first", "second", "third"})
                callbacks.run([&ran, name] { ran.push_back(name); });
        });
        // The join happens with the lock held, so a run() that waited for the lock without a limit
        // would hang the test here.
        sdk.join();  // returned while the frame still holds the lock
        EXPECT_TRUE(ran.empty());
    }
    ASSERT_TRUE(callbacks.settle(std::chrono::seconds(10)));
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "third"}));
    // At least one and not exactly three, so the test does not depend on how the later callbacks
    // came to wait behind the first.
    EXPECT_GE(callbacks.deferred(), 1);
    EXPECT_TRUE(engine::Log::contains("found the world lock taken for 50 ms; it runs later, in order"));

    callbacks.run([&] { ran.push_back("at once"); });
    EXPECT_EQ(ran.back(), "at once") << "with the lock free a callback runs on its own thread, at once";
    callbacks.close();
    // After close() a callback is dropped without running, even though the lock is free, so the
    // last entry stays "at once".
    callbacks.run([&] { ran.push_back("closed"); });
    EXPECT_EQ(ran.back(), "at once");
}

}  // namespace
