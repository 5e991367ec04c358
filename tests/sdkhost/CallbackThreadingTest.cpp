#include <atomic>
#include <thread>
#include <vector>

#include "engine/LoopWake.h"
#include "engine/WorldLock.h"
#include "frame/EventName.h"
#include "HostWorld.h"

namespace {

using namespace VelkraSDK;

// SDK callbacks change the records and queue events from other threads while frames run and read
// the same records. Meant for the ThreadSanitizer build (scripts/tsan.sh); it checks the totals too.
class CallbackThreadingTest : public HostWorld {};

std::atomic<int> wakes{0};

TEST_F(CallbackThreadingTest, AnAnswerOnTheSdkThreadWakesTheMainLoop) {
    tick(0.6);
    engine::setLoopWaker([] { ++wakes; });
    wakes = 0;
    host->credit(OfferWallType::Tapjoy, 1);
    VelkraApp::GetOfferwall(OfferWallType::Tapjoy, std::make_shared<OnGetOfferwallListener>([](int) {}));
    const bool settled = host->settle(std::chrono::seconds(30));
    engine::setLoopWaker(nullptr);
    ASSERT_TRUE(settled);
    EXPECT_GT(wakes, 0) << "the loop asleep at rest runs the next pass at once";
}

TEST_F(CallbackThreadingTest, CallbacksAndFramesShareTheRecordsSafely) {
    constexpr int kThreads = 4, kEach = 200;
    std::atomic<int> seenChanges{0};
    float lastSeen = 0;
    EventManager::AddEvent(EventName::OnPlayerDataChange, &lastSeen, [&] {
        lastSeen = DataManager::Instance().playerData.coin;
        ++seenChanges;
    });
    tick(0.6);

    std::atomic<bool> done{false};
    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t)
        producers.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                if (t % 2 == 0) {
                    // Through the stand-in: a credit delivered on its thread to the panel manager.
                    host->credit(t == 0 ? OfferWallType::Ironsource : OfferWallType::Tapjoy, 1);
                    VelkraApp::GetOfferwall(t == 0 ? OfferWallType::Ironsource : OfferWallType::Tapjoy,
                                            std::make_shared<OnGetOfferwallListener>([](int coins) {
                                                UIManager::Instance()->OnOffersCredited(coins);
                                            }));
                } else {
                    // A callback of its own thread, as another SDK thread would run it.
                    engine::WorldLock world(engine::worldMutex());
                    DataManager::Instance().playerData.AdViewsCoin += 1;
                    EventManager::MainThreadDispatchEvent(EventName::OnPlayerDataChange);
                }
            }
        });
    std::thread frames([&] {
        while (!done) app->tick(1.f / 60);
    });
    for (auto& p : producers) p.join();
    ASSERT_TRUE(host->settle(std::chrono::seconds(30)));
    done = true;
    frames.join();
    while (EventManager::QueuedEventCount() > 0) tick(1.0 / 60);  // five names a frame

    const auto& player = DataManager::Instance().playerData;
    EXPECT_FLOAT_EQ(player.coin, 2 * kEach);
    EXPECT_EQ(UIManager::Instance()->offersCoinTotal, 2 * kEach);
    EXPECT_EQ(player.AdViewsCoin, 2 * kEach);
    EXPECT_EQ(EventManager::QueuedEventCount(), 0u);
    EXPECT_EQ(seenChanges, 4 * kEach);
    EXPECT_FLOAT_EQ(lastSeen, 2 * kEach);
}

}  // namespace
