/*
 * Checks an event hub that maps names to handlers, raised either directly or through a queue. A
 * direct raise runs the handlers at once on the caller, and an exception goes back to it. Queued
 * names wait for RunMainThreadEvents, which raises at most five per step and logs failures instead
 * of passing them on. The hub's state is static, so the fixture empties it around each test, and
 * handlers mostly append to one shared list whose order is then compared.
 */
#include "frame/EventManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "frame/EventName.h"

namespace {

// At namespace scope so that plain functions and lambdas without captures can write to it.
std::vector<std::string> calls;

void freeA() { calls.push_back("freeA"); }
void freeB() { calls.push_back("freeB"); }

// Its methods differ in parameters and constness, so registration is tried with several member
// function shapes; id tells two targets apart in the list.
struct Listener {
    std::string id;
    void onEvent() { calls.push_back(id); }
    void onFlag(bool on) { calls.push_back(id + (on ? ":true" : ":false")); }
    void onThree(int a, const std::string& b, double c) {
        calls.push_back(id + ":" + std::to_string(a) + "," + b + "," + std::to_string(static_cast<int>(c)));
    }
    void onConst() const { calls.push_back(id + ":const"); }
};

class EventManagerTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    // Handlers are removed first, so draining the queue runs none of them. The drain loops because
    // one step takes at most five names, and the log is cleared last because each drained name
    // logs a line.
    static void reset() {
        EventManager::RemoveAllEvents();
        while (EventManager::QueuedEventCount() > 0) EventManager::RunMainThreadEvents();
        calls.clear();
        engine::Log::clear();
    }
    // Returns the list and leaves it empty, so the next check sees just what ran since this one.
    static std::vector<std::string> takeCalls() { return std::exchange(calls, {}); }
};

TEST_F(EventManagerTest, HandlersRunInRegistrationOrderAndNestedRaisesFinishFirst) {
    Listener a{"a"}, b{"b"}, y1{"y1"}, y2{"y2"};
    EventManager::AddEvent("X", &a, &Listener::onEvent);
    // Y is raised in the middle of X: its two handlers finish before X goes on to b.
    EventManager::AddEvent("X", &a, [] { EventManager::DispatchEvent("Y"); });
    EventManager::AddEvent("X", &b, &Listener::onEvent);
    EventManager::AddEvent("Y", &y1, &Listener::onEvent);
    EventManager::AddEvent("Y", &y2, &Listener::onEvent);

    EventManager::DispatchEvent("X");
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"a", "y1", "y2", "b"}));

    // Names are compared exactly, and unknown names do nothing.
    EventManager::DispatchEvent("x");
    EventManager::DispatchEvent("NotAnEvent");
    EXPECT_TRUE(takeCalls().empty());
    EXPECT_TRUE(engine::Log::all().empty());
}

TEST_F(EventManagerTest, DoubleRegistrationRunsTwiceAndEachRemovalTakesOneEntry) {
    Listener a{"a"};
    EventManager::AddEvent("X", &a, &Listener::onEvent);
    EventManager::AddEvent("X", &a, &Listener::onEvent);
    EventManager::DispatchEvent("X");
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"a", "a"}));

    // Two equal entries are in the list; this takes out one, and the other still runs.
    EventManager::RemoveEvent("X", &a, &Listener::onEvent);
    EventManager::DispatchEvent("X");
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"a"}));

    EventManager::RemoveEvent("X", &a, &Listener::onEvent);
    EventManager::DispatchEvent("X");
    EXPECT_TRUE(takeCalls().empty());

    // Removing again, or under an unknown name, does nothing; a new registration starts a new list.
    EventManager::RemoveEvent("X", &a, &Listener::onEvent);
    EventManager::RemoveEvent("Unknown", &freeA);
    EventManager::AddEvent("X", &freeB);
    EventManager::DispatchEvent("X");
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"freeB"}));
}

TEST_F(EventManagerTest, RemovalMatchesOnlyTheSameMethodOfTheSameTargetOrTheSameFunction) {
    Listener a{"a"}, b{"b"};
    // Kept in a variable because removal needs the same lambda again; one written anew, even for
    // the same target, does not match.
    const auto lambdaOfA = [] { calls.push_back("lambda"); };
    EventManager::AddEvent("X", &freeA);
    EventManager::AddEvent("X", &a, &Listener::onEvent);
    EventManager::AddEvent("X", &b, &Listener::onEvent);
    EventManager::AddEvent("X", &a, lambdaOfA);
    EventManager::AddEvent("X", static_cast<const Listener*>(&a), &Listener::onConst);

    // These four removals each miss in one respect, so all five handlers must still run in their
    // order.
    EventManager::RemoveEvent("X", &freeB);                      // another function
    EventManager::RemoveEvent("X", &b, &Listener::onConst);      // another method of b
    EventManager::RemoveEvent("X", &b, lambdaOfA);               // the lambda, for another target
    EventManager::RemoveEvent("X", &a, [] {});                   // another lambda, same target
    EventManager::DispatchEvent("X");
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"freeA", "a", "b", "lambda", "a:const"}));

    EventManager::RemoveEvent("X", &a, &Listener::onEvent);
    EventManager::RemoveEvent("X", &a, lambdaOfA);
    EventManager::RemoveEvent("X", &freeA);
    EventManager::DispatchEvent("X");
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"b", "a:const"}));
}

TEST_F(EventManagerTest, ValuesReachHandlersOfEveryParameterCountAndMisfitsAreReportedAndSkipped) {
    Listener a{"a"};
    EventManager::AddEvent("Flag", &a, &Listener::onFlag);
    EventManager::AddEvent("Flag", &a, [](bool on) { calls.push_back(on ? "lambda:true" : "lambda:false"); });
    EventManager::AddEvent("Three", &a, &Listener::onThree);
    // With 1 and 2.f the sum gives "3", which shows that both values arrive with their own types.
    EventManager::AddEvent("Two", &a, [](int x, float y) { calls.push_back(std::to_string(x + static_cast<int>(y))); });

    // Nobody listens to this name, so nothing is added to the calls compared below.
    EventManager::DispatchEvent(EventName::OnTurntableTipsChange);
    EventManager::DispatchEvent("Flag", true);
    EventManager::DispatchEvent("Three", 7, "text", 2.0);
    EventManager::DispatchEvent("Two", 1, 2.f);
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"a:true", "lambda:true", "a:7,text,2", "3"}));

    // A value of another type or a missing value skips each handler it does not fit, with an error.
    EventManager::AddEvent("Flag", &a, &Listener::onEvent);
    // The int is not converted to bool, and the handler without parameters is skipped too because
    // a value is left over. Without a value, that handler is the one that fits.
    EventManager::DispatchEvent("Flag", 1);
    EXPECT_TRUE(takeCalls().empty());
    EventManager::DispatchEvent("Flag");
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"a"}));
    EXPECT_TRUE(engine::Log::contains("do not fit the parameters"));
}

TEST_F(EventManagerTest, AFailingHandlerEndsTheDirectRaiseAndReachesTheRaiser) {
    Listener a{"a"}, b{"b"};
    EventManager::AddEvent("X", &a, &Listener::onEvent);
    EventManager::AddEvent("X", &a, [] { throw std::runtime_error("broken"); });
    EventManager::AddEvent("X", &b, &Listener::onEvent);
    // The handler of b comes after the throwing one and does not run, while the call already made
    // by a stays.
    EXPECT_THROW(EventManager::DispatchEvent("X"), std::runtime_error);
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"a"}));
}

TEST_F(EventManagerTest, TheQueueStepRaisesAtMostFiveNamesInQueueOrder) {
    for (const char* name : {"E1", "E2", "E3", "E4", "E5", "E6", "E7"}) {
        // The name's own address serves as the target, and the lambda copies the pointer, which
        // stays valid because string literals live as long as the program.
        EventManager::AddEvent(name, name, [name] { calls.push_back(name); });
        EventManager::MainThreadDispatchEvent(name);
    }
    // Queuing alone runs nothing.
    EXPECT_TRUE(takeCalls().empty());

    EventManager::RunMainThreadEvents();
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"E1", "E2", "E3", "E4", "E5"}));
    EXPECT_TRUE(engine::Log::contains("执行主线程事件：E5"));
    EXPECT_FALSE(engine::Log::contains("执行主线程事件：E6"));

    EventManager::RunMainThreadEvents();
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"E6", "E7"}));
    EXPECT_EQ(EventManager::QueuedEventCount(), 0u);
}

TEST_F(EventManagerTest, NamesQueuedDuringTheStepRunInItWhileFewerThanFiveHaveRun) {
    EventManager::AddEvent("A", &calls, [] {
        calls.push_back("A");
        EventManager::MainThreadDispatchEvent("B");
    });
    EventManager::AddEvent("B", &calls, [] {
        calls.push_back("B");
        EventManager::MainThreadDispatchEvent("A");
    });
    EventManager::MainThreadDispatchEvent("A");
    // A and B queue each other, so without a limit the step would not end. It runs A, B, A, B, A,
    // and the B queued by the fifth stays for the next step.
    EventManager::RunMainThreadEvents();
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"A", "B", "A", "B", "A"}));
    EXPECT_EQ(EventManager::QueuedEventCount(), 1u);
}

TEST_F(EventManagerTest, AFailureInAQueuedHandlerIsLoggedAndTheStepGoesOn) {
    EventManager::AddEvent("Bad", &calls, [] {
        calls.push_back("Bad");
        throw std::runtime_error("broken record");
    });
    EventManager::AddEvent("Good", &calls, [] { calls.push_back("Good"); });
    // Unlike in a direct raise, the exception does not leave the step, so Good still runs in the
    // same one.
    EventManager::MainThreadDispatchEvent("Bad");
    EventManager::MainThreadDispatchEvent("Good");
    EventManager::RunMainThreadEvents();
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"Bad", "Good"}));
    EXPECT_TRUE(engine::Log::contains("Bad failed: broken record"));

    // The failing name was not put back.
    EventManager::RunMainThreadEvents();
    EXPECT_TRUE(takeCalls().empty());
}

TEST_F(EventManagerTest, AQueuedNameWithoutHandlersOnlyLogsTheStepLine) {
    EventManager::MainThreadDispatchEvent(EventName::UILoginBtnContinue);
    EventManager::RunMainThreadEvents();
    const auto lines = engine::Log::all();
    // Asserted because lines[0] is read next; a single line also shows that a missing handler is
    // no error.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "执行主线程事件：UILoginBtnContinue");
}

TEST_F(EventManagerTest, ProducersOnSeveralThreadsKeepTheirOrderAndLoseNothing) {
    constexpr int kThreads = 4, kEach = 500;
    // Sized once and never grown, so the references held by the handlers stay valid. The handlers
    // run in the steps on this thread, so the strings need no lock.
    std::vector<std::string> seen(kThreads);
    for (int t = 0; t < kThreads; ++t)
        for (char step : {'a', 'b'})
            EventManager::AddEvent("T" + std::to_string(t) + step, &seen, [&seen, t, step] { seen[t] += step; });

    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t)
        producers.emplace_back([t] {
            // Thread 0 queues T0a, T0b, T0a and so on. The strict alternation makes a swapped or
            // lost name visible in that thread's string.
            for (int i = 0; i < kEach; ++i) EventManager::MainThreadDispatchEvent("T" + std::to_string(t) + "ab"[i % 2]);
        });
    // Counts the handlers run so far over all threads. The loop below steps until this reaches 4 *
    // 500 = 2000, at five names or fewer a step, while the producers are still adding.
    const auto raised = [&] {
        std::size_t n = 0;
        for (const auto& s : seen) n += s.size();
        return n;
    };
    while (raised() < std::size_t(kThreads * kEach)) EventManager::RunMainThreadEvents();
    for (auto& p : producers) p.join();

    std::string expected;
    for (int i = 0; i < kEach; ++i) expected += "ab"[i % 2];
    // Order is promised within one thread, not between threads, so each string is compared by
    // itself.
    for (const auto& s : seen) EXPECT_EQ(s, expected);
    EXPECT_EQ(EventManager::QueuedEventCount(), 0u);
}

}  // namespace
