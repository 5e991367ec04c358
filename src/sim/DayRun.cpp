/*
 * Plays one day of one virtual player from a DayTask and returns its figures, the violation that
 * ended it and the ads at the threshold. RunDay draws the plan, writes the host's settings, seeds
 * the random sources and freezes the clock, all before the app is built, and then lets a DayPlayer
 * work through the sessions. The JSON pair carries a result out and back.
 */
#include "sim/DayRun.h"

#include <fstream>

#include "app/GameSession.h"
#include "backend/headless/RecordingAudio.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/WallClock.h"
#include "sdkhost/VelkraHost.h"
#include "sim/DayPlayer.h"
#include "sim/GameDriver.h"
#include "sim/Seeds.h"

namespace sim {
namespace {

// Day 1 is Monday 2027-01-04, local time.
engine::WallTime Midnight(int day) { return engine::WallClock::fromLocal({2027, 1, 3 + day, 0, 0, 0}); }

void WriteHostSettings(const DayTask& task, std::uint32_t seed) {
    const PlayerModel& m = task.model;
    const nlohmann::json settings{
        {"organic", task.organic},
        {"rewarded", {{"fill", m.rewardedFill}}},
        {"interstitial", {{"fill", m.interstitialFill}}},
        {"offerwall", {{"fill", m.offerwallFill}}},
        {"cashout", {{"policy", m.cashoutPolicy}, {"min_days", m.cashoutMinDays}, {"min_ad_views", m.cashoutMinAdViews},
                     {"review_seconds", 0.5}}},
        {"seed", seed}};
    // The stream is a temporary, so the file is complete and closed when the statement ends. The
    // directory must already exist.
    std::ofstream(task.dataDir / VelkraHost::kSettingsFile) << settings.dump(1) << '\n';
}

}  // namespace

nlohmann::json DayResult::toJson() const {
    return {{"figures", figures.toJson()},
            {"violation", violationJson(violation)},
            {"ads_at_threshold", orNull(adsAtThreshold)}};
}

// Null means no violation or threshold not reached. A missing key throws, so toJson writes both
// even when empty.
DayResult DayResult::fromJson(const nlohmann::json& j) {
    DayResult r;
    r.figures = DayFigures::fromJson(j.at("figures"));
    if (!j.at("violation").is_null()) {
        r.violation = Violation::fromJson(j.at("violation"));
    }
    if (!j.at("ads_at_threshold").is_null()) r.adsAtThreshold = j.at("ads_at_threshold").get<int>();
    return r;
}

DayResult RunDay(const DayTask& task) {
    DayResult result;
    // Filled in before the plan is looked at, so that a day without play still carries the opening
    // balances over.
    result.figures.day = task.day;
    result.figures.coinsHeld = task.opening.coins;
    result.figures.cashHeld = task.opening.cash;
    // The plan uses this seed itself; host, engine and player each get a separate mix of it, so
    // more draws in one don't shift the others.
    const std::uint64_t seed = DaySeed(task.playerSeed, task.day);
    const auto plan = DayPlayer::PlanDay(task.model, seed);
    if (plan.empty()) return result;  // a day without play: the game is not opened

    std::filesystem::create_directories(task.dataDir);
    // Zero would ask the stand-in to draw its own seed.
    WriteHostSettings(task, static_cast<std::uint32_t>(MixSeed(seed, 1) | 1));
    engine::Log::setEcho(false);
    engine::Random::seed(static_cast<std::uint32_t>(MixSeed(seed, 2)));
    const engine::WallTime midnight = Midnight(task.day);
    // A first session at 34200 seconds starts the app at 09:30.
    engine::WallClock::freeze(midnight + std::chrono::duration_cast<engine::WallTime::duration>(
                                             std::chrono::duration<double>(plan.front().startSeconds)));

    backend::RecordingAudio audio;
    engine::App app(task.resources, task.dataDir, audio);
    if (task.layouts) app.resources().adoptPrefabs(*task.layouts);
    {
        // The inner scope destroys player, driver and session before the app and audio they rely
        // on.
        app::GameSession session(app, false);
        GameDriver driver(app, *session.host());
        DayPlayer player(task.model, MixSeed(seed, 3), driver, result.figures, task.opening, task.dataDir);
        player.SetTrace(task.trace);
        if (player.Launch()) {
            for (const auto& s : plan) {
                const auto start = midnight + std::chrono::duration_cast<engine::WallTime::duration>(
                                                  std::chrono::duration<double>(s.startSeconds));
                // If the clock stands at 35400 and the session starts at 36000, the app is paused
                // for 600 seconds. A session that ran past the next start gives a negative gap,
                // and the next follows at once.
                const double gap = std::chrono::duration<double>(start - engine::WallClock::now()).count();
                if (gap > 0 && &s != &plan.front()) player.Pause(gap);
                player.PlaySession(s);
                if (player.violation()) break;
            }
        }
        // Also reached after a failed launch or a violation, so the books are closed for a broken
        // day too.
        player.EndDay();
        result.violation = player.violation();
        result.adsAtThreshold = player.adsAtThreshold();
    }
    return result;
}

}  // namespace sim
