#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>

#include "sim/Figures.h"
#include "sim/GameDriver.h"
#include "sim/JsonLinesTail.h"
#include "sim/MoneyLedger.h"
#include "sim/PlayerModel.h"
#include "sim/RewardOffers.h"

namespace sim {

// One virtual player's day on a running game: the sessions of the day, each a visit to the start
// screen's rewards, a stretch of play on the board and a look at the rewards again. Every action is a
// step; after each one the ads it brought are played out, what the step's panel offered (and the
// rules allow) is credited to its source, and the invariants are checked: a balance that rose by
// other than the offer shows. The first broken invariant ends the day.
class DayPlayer {
public:
    struct Session {
        double startSeconds = 0;  // since local midnight
        double playSeconds = 0;
    };

    DayPlayer(const PlayerModel& model, std::uint64_t seed, GameDriver& game, DayFigures& figures,
              MoneyLedger::Balances opening, const std::filesystem::path& dataDir);

    // The sessions of a day, drawn from the model.
    static std::vector<Session> PlanDay(const PlayerModel& model, std::uint64_t seed);

    // Waits out the loading screen. False (with a violation) when the start screen never shows.
    bool Launch();
    // Plays one session from the start screen back to it.
    void PlaySession(const Session& session);
    // The parts of a session: from the start screen to the board, and one turn on it (a move or a
    // prop, the panels it opens answered, a pause to think). False when the board is left.
    void EnterBoard();
    bool PlayTurn();
    // The app goes to the background (it saves) and comes back `seconds` of wall time later.
    void Pause(double seconds);
    // Books the day's ad-view counters and balances into the figures.
    void EndDay();

    const std::optional<Violation>& violation() const { return violation_; }
    // Writes every step (its time, source, the balances after it, the panel on top) to standard error.
    void SetTrace(bool trace) { trace_ = trace; }
    // The day's ads (videos and interstitials) when the cash balance first stood at the threshold.
    std::optional<int> adsAtThreshold() const { return adsAtThreshold_; }

private:
    enum class StepKind { Reward, Purchase, CashOut };
    // Panels open and close in 0.8 s and reward icons fly for about as long.
    static constexpr double kSettleSeconds = 1.2;
    using Balances = MoneyLedger::Balances;

    // Steps and their books.
    // `settle`: seconds let pass after the action for panels to open or close and icons to land.
    // `offer`: what the step's answer is offered.
    void Step(const std::string& source, StepKind kind, const std::function<void()>& action,
              double settle = kSettleSeconds, const RewardOffer& offer = {});
    void Settle(double seconds);
    void PlayOutAds();
    void Book(const std::string& source, StepKind kind, Balances before, Balances after, double paidCash,
              double paidCoins, Balances offered);
    // The coins and the cash bonus of the offers completed on an offerwall since the last step.
    Balances OfferwallCredits(double cashBefore);
    void CheckInvariants(const std::string& step);
    void Fail(const std::string& step, const std::string& message);
    Balances Held() const;
    bool Stopped() const { return violation_.has_value(); }

    // Panels: whatever shows on top is answered until none does.
    void ResolvePanels();
    // The path below the panel manager of the panel on top, empty when none needs an answer.
    std::string TopPanel() const;
    void Answer(const std::string& path);
    void AnswerTurntable();
    void AnswerDailyTask();
    void AnswerWithdrawal();
    void AnswerRedemption();
    bool WantsVideo(double chance);

    // The start screen's rewards and the board.
    void VisitRewards(bool sessionStart);
    void OpenFromBar(const std::string& button, const std::string& source);
    void PlayBoard(double seconds);
    bool PlayMove();
    void UseProp(bool cut);
    void WatchShip();

    bool Chance(double p);
    int UniformInt(int min, int max);

    const PlayerModel& model_;
    std::mt19937_64 random_;
    GameDriver& game_;
    DayFigures& figures_;
    MoneyLedger ledger_;
    JsonLinesTail hostLedger_, analytics_;  // the stand-in's records in the data directory
    std::optional<Violation> violation_;
    std::optional<int> adsAtThreshold_;
    std::map<std::string, int> countersAtStart_;

    // What the current visit to the rewards wants and has done.
    bool wantsFree_ = false, wantsWheel_ = false;
    bool offerwallOpened_ = false, cashoutTried_ = false, redeemTried_ = false, signInAnswered_ = false;
    double spinStartedAt_ = -1;
    bool shipSeen_ = false;    // the ship's flight in progress has been seen
    bool shipWanted_ = false;  // and the player means to tap it once it is in the clear
    int missedTaps_ = 0;
    std::set<const engine::Node*> tasksTried_;
    std::vector<int> offersCompleted_;
    bool tapMissed_ = false;  // the step's tap reached no button, so its offer was not taken  // coins of each offer completed, credited when the wall closes
    bool trace_ = false;
};

}  // namespace sim
