/*
 * Times raising events by name, the main-thread event queue, the e-mail check, and the parsing and
 * searching of tab-separated config tables. The event benchmarks work on handlers held by
 * EventManager's static interface, which outlives a single run, so they clear it before
 * registering and again before returning. The table benchmarks build their text in memory first,
 * which keeps string building out of the timed loops.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Log.h"
#include "frame/ConfigData.h"
#include "frame/EventManager.h"
#include "frame/Tool.h"

namespace {

struct Counter {
    int n = 0;
    void onEvent() { ++n; }
    // Adds 1 for true and 0 for false, so the count shows that the value arrived as well as the
    // call.
    void onFlag(bool on) { n += on; }
};

// A raise as the panels do it: a name with three handlers.
void BM_DispatchEvent(benchmark::State& state) {
    EventManager::RemoveAllEvents();
    Counter a, b, c;
    for (Counter* x : {&a, &b, &c}) EventManager::AddEvent("OnPlayerDataChange", x, &Counter::onEvent);
    for (auto _ : state) EventManager::DispatchEvent("OnPlayerDataChange");
    benchmark::DoNotOptimize(a.n);
    // The handlers point at counters on this stack frame, so they must be gone before it ends.
    EventManager::RemoveAllEvents();
}
BENCHMARK(BM_DispatchEvent);

void BM_DispatchEventWithValue(benchmark::State& state) {
    EventManager::RemoveAllEvents();
    Counter a, b;
    for (Counter* x : {&a, &b}) EventManager::AddEvent("OnTurntableTipsChange", x, &Counter::onFlag);
    for (auto _ : state) EventManager::DispatchEvent("OnTurntableTipsChange", true);
    benchmark::DoNotOptimize(a.n);
    EventManager::RemoveAllEvents();
}
BENCHMARK(BM_DispatchEventWithValue);

// One frame's queue step with a full load: five names queued and raised.
void BM_QueueStep(benchmark::State& state) {
    EventManager::RemoveAllEvents();
    Counter a;
    EventManager::AddEvent("GetFreeCoinCD", &a, &Counter::onEvent);
    for (auto _ : state) {
        for (int i = 0; i < EventManager::kMainThreadEventsPerFrame; ++i) EventManager::MainThreadDispatchEvent("GetFreeCoinCD");
        EventManager::RunMainThreadEvents();
        // The log is emptied with the clock stopped, so entries don't pile up over the iterations
        // and clearing them isn't counted.
        state.PauseTiming();
        engine::Log::clear();
        state.ResumeTiming();
    }
    EventManager::RemoveAllEvents();
}
BENCHMARK(BM_QueueStep);

// Appends whole pieces, so the result can overshoot: "abc" with length 10 gives 12 characters. The
// piece must not be empty, or the loop never ends.
std::string repeated(const std::string& piece, std::size_t length) {
    std::string s;
    while (s.size() < length) s += piece;
    return s;
}

// The e-mail check on 100,000 characters of hostile text stays linear.
void BM_CheckEmailHostile(benchmark::State& state) {
    const std::string inputs[] = {repeated("a", 100000), repeated("a.a-", 100000), repeated("a@a.", 100000),
                                  repeated("a", 100000) + "@example.com"};
    // The argument is an index into the inputs, so the DenseRange below must match the array.
    // Index 3 is the longest, at 100,012 characters.
    const std::string& text = inputs[state.range(0)];
    for (auto _ : state) benchmark::DoNotOptimize(Tool::CheckEmail(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_CheckEmailHostile)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_CheckEmailTypical(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Tool::CheckEmail("first.last@mail.example.com"));
}
BENCHMARK(BM_CheckEmailTypical);

void BM_ConfigDataLoad(benchmark::State& state) {
    std::string text = "ID\tMinBalance\tMaxBalance\tAvailableNumerical\nskip\n";
    for (int i = 0; i < state.range(0); ++i)
        text += std::to_string(i) + "\t" + std::to_string(i * 10) + "\t" + std::to_string(i * 10 + 10) + "\t0.5\n";
    for (auto _ : state) benchmark::DoNotOptimize(ConfigData(text, "Cash.txt").getLines().size());
}
BENCHMARK(BM_ConfigDataLoad)->Arg(10)->Arg(1000);

// Every row looked up by its id, as the withdrawal panel does for its tabs: linear in the rows.
void BM_ConfigDataEveryRowById(benchmark::State& state) {
    std::string text = "ID\tGear\tActiveDays\tComposite\tAdViews\nskip\n";
    for (int i = 1; i <= state.range(0); ++i) text += std::to_string(i) + "\t1\t1\t1\t1\n";
    const ConfigData table(text, "WithdrawalRequirements.txt");
    // The header and the "skip" line don't count as rows. On a mismatch the timed loop doesn't
    // run.
    if (table.getLines().size() != static_cast<std::size_t>(state.range(0))) state.SkipWithError("the table was not read");
    for (auto _ : state)
        for (int i = 1; i <= state.range(0); ++i) benchmark::DoNotOptimize(table.findOne({{"ID", std::to_string(i)}}));
    // One iteration makes as many lookups as there are rows, so the item rate is per lookup and
    // can be compared between the two table sizes.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ConfigDataEveryRowById)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
