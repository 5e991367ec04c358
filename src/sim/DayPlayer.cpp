/*
 * Plays a simulated day through the game's own interface and checks the money as it goes. PlanDay
 * lays out the sessions; Launch, PlaySession and EndDay then run in that order. Actions that can
 * move money pass through Step, which compares the balances before and after, plays out ads, books
 * what was offered in the ledger and checks the invariants. The first violation is kept, and later
 * steps then do nothing. Random choices come from one seeded generator, so their number and order
 * shape the rest of a run.
 */
#include "sim/DayPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "data/DataManager.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/WorldLock.h"
#include "cashout/UIWithdarwPaypal.h"
#include "frame/GameConfigData.h"
#include "frame/OffersCredit.h"
#include "game/ItemCard.h"
#include "game/UIMain.h"
#include "sdkhost/SdkHost.h"
#include "sdkhost/VelkraHost.h"
#include "sim/AdCounters.h"

namespace sim {
namespace {

// The cash balance of the first withdrawal gear.
constexpr double kCashThreshold = 200;

PlayerData& Player() { return DataManager::Instance().playerData; }

std::string Rise(MoneyLedger::Balances change, MoneyLedger::Balances offered) {
    char text[160];
    std::snprintf(text, sizeof text, "the balances rose by %.0f coins and $%.2f where %.0f coins and $%.2f were offered",
                  change.coins, change.cash, offered.coins, offered.cash);
    return text;
}

}  // namespace

DayPlayer::DayPlayer(const PlayerModel& model, std::uint64_t seed, GameDriver& game, DayFigures& figures,
                     MoneyLedger::Balances opening, const std::filesystem::path& dataDir)
    : model_(model),
      random_(seed),
      game_(game),
      figures_(figures),
      ledger_(opening),
      hostLedger_(dataDir / VelkraHost::kLedgerFile),
      analytics_(dataDir / VelkraHost::kAnalyticsFile) {
    // What earlier days wrote there is theirs.
    hostLedger_.skip();
    analytics_.skip();
}

// Uses a generator of its own, so planning draws nothing from random_ and the same model and seed
// give the same plan.
std::vector<DayPlayer::Session> DayPlayer::PlanDay(const PlayerModel& model, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    const auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); };
    // The +1 with floor gives every whole count the same chance: 2 to 4 draws from 2 up to 5 and
    // floors to 2, 3 or 4. The clamp below catches a draw that rounds up to the very end.
    const int count = static_cast<int>(std::floor(uniform(model.sessionsPerDay.min, model.sessionsPerDay.max + 1)));
    const int sessions = std::clamp(count, static_cast<int>(model.sessionsPerDay.min), static_cast<int>(model.sessionsPerDay.max));
    // Sessions start between 08:00 and 22:00 and never overlap.
    std::vector<double> starts;
    for (int i = 0; i < sessions; ++i) starts.push_back(uniform(8 * 3600.0, 22 * 3600.0));
    std::sort(starts.begin(), starts.end());
    std::vector<Session> plan;
    double free = 0;
    for (double start : starts) {
        // A start that falls too early moves to ten minutes after the previous session's end: with
        // 1200 s played from 30000, a start at 30300 becomes 31800. This can push a late session
        // past 22:00.
        Session s{std::max(start, free), 60 * uniform(model.sessionMinutes.min, model.sessionMinutes.max)};
        free = s.startSeconds + s.playSeconds + 600;
        plan.push_back(s);
    }
    return plan;
}

// Draws from 0 up to but not including 1, so p = 0 never succeeds and p = 1 always does.
bool DayPlayer::Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }

int DayPlayer::UniformInt(int min, int max) { return std::uniform_int_distribution<int>(min, max)(random_); }

// Both balances are read under one lock, so they belong to the same moment.
DayPlayer::Balances DayPlayer::Held() const {
    engine::WorldLock lock(engine::worldMutex());
    return {static_cast<double>(Player().coin), static_cast<double>(Player().paypal)};
}

bool DayPlayer::Launch() {
    {
        engine::WorldLock lock(engine::worldMutex());
        // EndDay subtracts these counts to find the day's own videos, so Launch must run before
        // it.
        countersAtStart_ = AdViewCounters(Player());
    }
    // The balances the save files brought back are the ones the previous day ended with.
    CheckInvariants("launch");
    Step("launch", StepKind::Reward, [&] {
        // Waits in game time, half a second a tick, and stops as soon as the start screen shows.
        for (double waited = 0; waited < 20 && !game_.shown("UILogin"); waited += 0.5) game_.tick(0.5, GameDriver::kCoarseFrame);
    });
    if (!Stopped() && !game_.shown("UILogin")) Fail("start_screen", "the start screen did not show within 20 s");
    ResolvePanels();
    return !Stopped();
}

// The clock moves while the app is out of focus and no frame runs, so the game meets the whole gap
// at once on its return; the tick afterwards lets it react.
void DayPlayer::Pause(double seconds) {
    game_.app().setFocus(false);
    engine::WallClock::advance(seconds);
    game_.app().setFocus(true);
    game_.tick(0.5, GameDriver::kCoarseFrame);
}

void DayPlayer::PlaySession(const Session& session) {
    if (Stopped()) return;
    figures_.sessions += 1;
    VisitRewards(true);
    if (Stopped()) return;
    EnterBoard();
    PlayBoard(session.playSeconds);
    if (Stopped()) return;
    // The board may already have closed by itself, and then there is no return button to tap.
    if (game_.shown("UIMain")) Step("board_return", StepKind::Reward, [&] { game_.tap("UIMain/BG/BtnReturn"); });
    ResolvePanels();
    VisitRewards(false);
}

void DayPlayer::EnterBoard() {
    // A round left on the board asks whether to take it up again (UIPlayTips): it is.
    Step("play", StepKind::Reward, [&] { game_.tap("UILogin/Bottom/BtnPlay"); });
    ResolvePanels();
}

void DayPlayer::EndDay() {
    engine::WorldLock lock(engine::worldMutex());
    for (const auto& [name, count] : AdViewCounters(Player())) {
        // A counter at 12 at launch and 15 now gives 3; unchanged counters are left out of the
        // figures.
        const int views = count - countersAtStart_[name];
        if (views != 0) figures_.videosByCounter[name] = views;
    }
    const Balances held{Player().coin, Player().paypal};
    figures_.coinsHeld = held.coins;
    figures_.cashHeld = held.cash;
    figures_.coinsSpent = ledger_.spent().coins;
    figures_.coinsPaidOut = ledger_.paidOut().coins;
    figures_.cashPaidOut = ledger_.paidOut().cash;
    // Without a gear "1" the four figures stay as they were. A column missing from its row counts
    // as a need of 0, which any player meets.
    if (const ConfigRow* first = GameConfigData::Instance().GetWithdrawalRequirementsById("1")) {
        const auto need = [&](const char* column) {
            const auto it = first->find(column);
            return it == first->end() ? 0 : std::atoi(it->second.c_str());
        };
        const PlayerData& p = Player();
        figures_.meetsActiveDays = p.gameDays >= need("ActiveDays");
        figures_.meets2048 = p.Composite2048Times >= need("Composite");
        figures_.meetsVideos = UIWithdarwPaypal::GetTotalAdViews() >= need("AdViews");
        figures_.meetsAll = figures_.meetsActiveDays && figures_.meets2048 && figures_.meetsVideos;
    }
}

// Runs one action and accounts for it: balances before, the action, settling with ads played out,
// cash-out verdicts, balances after, booking, invariants. An offer that carries a fault fails the
// step before the action runs.
void DayPlayer::Step(const std::string& source, StepKind kind, const std::function<void()>& action, double settle,
                     const RewardOffer& offer) {
    if (Stopped()) return;
    if (!offer.fault.empty()) {
        Fail(source, offer.fault);
        return;
    }
    const Balances before = Held();
    const int videosBefore = figures_.videos;
    // Cleared here so that a tap missed in an earlier step cannot void this step's offer.
    tapMissed_ = false;
    action();
    Settle(settle);
    // A verdict comes a moment after its request; wait for it so it is booked with it.
    if (kind == StepKind::CashOut) Settle(2);

    double paidCash = 0, paidCoins = 0;
    // Only a cash-out step sends requests; their verdicts have come by now.
    for (const auto& request : kind == StepKind::CashOut ? hostLedger_.next() : std::vector<nlohmann::json>{}) {
        // Refused requests count as requested but move no money in the books.
        figures_.withdrawalsRequested += 1;
        if (!request.value("accepted", false)) continue;
        figures_.withdrawalsAccepted += 1;
        const auto gear = request.value("gear", nlohmann::json::object());
        const double gold = gear.is_object() ? gear.value("gold", 0.0) : 0.0;
        // A gear with gold is paid for in coins: gold 5000 with amount 5 books 5000 coins and 5
        // redemption dollars, and no cash withdrawal.
        if (gold > 0) {
            paidCoins += gold;
            figures_.redemptions += 1;
            figures_.redemptionDollars += request.value("amount", 0.0);
        } else {
            paidCash += request.value("amount", 0.0);
            figures_.cashWithdrawals += 1;
        }
    }
    // The offer counts only if the tap landed and, for a video offer, a video was watched to its
    // end within this step. After a video closed early the offer booked is zero, so a balance that
    // rises all the same fails the step.
    const bool paid = !tapMissed_ && (!offer.onVideo || figures_.videos > videosBefore);
    Book(source, kind, before, Held(), paidCash, paidCoins, paid ? Balances{offer.coins, offer.cash} : Balances{});
    if (trace_)
        std::fprintf(stderr, "day %d t=%.1f %s: coins %.0f cash %.2f top=%s\n", figures_.day, game_.time(), source.c_str(),
                     Held().coins, Held().cash, TopPanel().c_str());
    CheckInvariants(source);
}

// Ads are played out twice because the action may open one and the time that passes here another.
void DayPlayer::Settle(double seconds) {
    PlayOutAds();
    game_.tick(seconds, GameDriver::kCoarseFrame);
    PlayOutAds();
}

void DayPlayer::PlayOutAds() {
    SdkHost& host = game_.host();
    // One show may lead to another, so this repeats until nothing shows, for ten rounds at most.
    for (int guard = 0; guard < 10; ++guard) {
        const auto show = host.showing();
        switch (show.what) {
            case SdkHost::Showing::Nothing:
                return;
            case SdkHost::Showing::RewardedVideo:
                if (Chance(model_.videoWatchToEnd)) {
                    // The extra 0.05 s carries the game just past the video's end, so that it
                    // finishes by itself.
                    game_.tick(show.secondsLeft + 0.05, GameDriver::kAdFrame);
                    figures_.videos += 1;
                } else {
                    // Stops before the end in every case: with 30 s left it watches 3 s, with 4 s
                    // left it watches 2 s.
                    game_.tick(std::min(3.0, show.secondsLeft / 2), GameDriver::kAdFrame);
                    host.closeShowing();
                    figures_.videosClosedEarly += 1;
                }
                break;
            case SdkHost::Showing::Interstitial: {
                // Drops events from before this interstitial, so that the first CUSTOM event read
                // below comes from its own run.
                analytics_.skip();
                game_.tick(show.secondsLeft + 0.05, GameDriver::kAdFrame);
                game_.tick(GameDriver::kFrame);
                // The game names the placement in the event it sends when the interstitial closes.
                std::string placement = "unnamed";
                for (const auto& event : analytics_.next())
                    if (event.value("kind", "") == "CUSTOM") {
                        placement = event.value("name", placement);
                        break;
                    }
                figures_.interstitialsByPlacement[placement] += 1;
                break;
            }
            case SdkHost::Showing::Offerwall:
                // The chance is drawn before the offer is tried, so a refused offer still uses up
                // a random number. The coins of completed offers wait in offersCompleted_ until
                // Book takes them.
                for (std::size_t i = 0; show.hasOffers && i < host.settings().offers.size(); ++i)
                    if (Chance(model_.offerwallComplete) && host.completeOffer(i)) {
                        offersCompleted_.push_back(host.settings().offers[i].coins);
                        figures_.offersCompleted += 1;
                    }
                game_.tick(2, 0.5);
                host.closeShowing();
                game_.tick(GameDriver::kFrame);
                break;
        }
    }
}

DayPlayer::Balances DayPlayer::OfferwallCredits(double cashBefore) {
    Balances credits;
    // A scratch record carries the balance from offer to offer, since a bonus can lift it to the
    // bar and leave the next offer with coins alone. It holds just the two fields set here, so if
    // EarnsCashBonus comes to read another, that must be copied too.
    PlayerData probe;
    probe.isOrganic = Player().isOrganic;
    probe.paypal = static_cast<float>(cashBefore);
    // Each offer is credited on its own, with the cash bonus while the balance is under its bar.
    for (int coins : offersCompleted_) {
        credits.coins += coins;
        if (OffersCredit::EarnsCashBonus(probe)) {
            credits.cash += OffersCredit::kCashBonus;
            probe.paypal += OffersCredit::kCashBonus;
        }
    }
    offersCompleted_.clear();
    return credits;
}

void DayPlayer::Book(const std::string& source, StepKind kind, Balances before, Balances after, double paidCash,
                     double paidCoins, Balances offered) {
    const Balances change{after.coins - before.coins, after.cash - before.cash};
    // Taken before the cash-out return, so that the list of completed offers is emptied there as
    // well and not booked in a later step.
    const Balances offers = OfferwallCredits(before.cash);
    if (kind == StepKind::CashOut) {
        // What the stand-in accepted leaves the balances; any other change stays unbooked and shows.
        ledger_.payOut({paidCoins, paidCash});
        return;
    }
    // The books credit what was offered; a balance that rose or fell otherwise stays unbooked and
    // shows (a fall is booked only as a purchase).
    if (offered.coins > 0) figures_.coinsBySource[source] += offered.coins;
    if (offered.cash > 0) figures_.cashBySource[source] += offered.cash;
    if (offers.coins > 0) figures_.coinsBySource["offerwall"] += offers.coins;
    if (offers.cash > 0) figures_.cashBySource["offerwall"] += offers.cash;
    // Outside purchases the change must match this sum to within half a coin, and half a cent plus
    // a millionth of the cash balance: 0.0052 at $200.
    const Balances credited{offered.coins + offers.coins, offered.cash + offers.cash};
    ledger_.credit(credited);
    // A purchase books its net fall: 500 coins down to 350 is a change of -150 and spends 150. A
    // rise is cut to 0 here and left for the ledger check.
    if (kind == StepKind::Purchase) ledger_.spend({std::max(-change.coins, 0.0), std::max(-change.cash, 0.0)});
    else if (std::abs(change.coins - credited.coins) > 0.5 || std::abs(change.cash - credited.cash) > 0.005 + 1e-6 * after.cash)
        Fail(source, Rise(change, credited));
    // Set once, at the first step that ends at or above the threshold; cash-out steps have
    // returned before this.
    if (!adsAtThreshold_ && after.cash >= kCashThreshold) adsAtThreshold_ = figures_.ads();
}

// Goes from negative balances to the ledger and then the board, and stops at the first fault. Book
// must have run before it, or the ledger lags behind the balances.
void DayPlayer::CheckInvariants(const std::string& step) {
    const Balances held = Held();
    if (held.coins < 0 || held.cash < 0) {
        Fail(step, "a balance fell below zero: " + std::to_string(held.coins) + " coins, " + std::to_string(held.cash) +
                       " cash");
        return;
    }
    if (const auto fault = ledger_.check(held)) {
        Fail(step, *fault);
        return;
    }
    engine::WorldLock lock(engine::worldMutex());
    const UIMain* board = game_.board();
    // Cells are checked only while the board is active and reports itself whole; otherwise the
    // money checks above are all that is done.
    if (!board || !board->node()->activeInHierarchy() || !board->IsBoardWhole()) return;
    for (int r = 0; r < UIMain::RowCount; ++r)
        for (int c = 0; c < UIMain::ColCount; ++c) {
            const ItemCard* card = board->arrayItemCard[r][c];
            const int v = card && card->ci ? card->ci->size : 0;
            // v & (v - 1) is 0 just for powers of two: 8 & 7 gives 0, 6 & 5 gives 4. An empty cell
            // has v = 0 and fails the first test.
            if (v < 2 || (v & (v - 1)) != 0 || v > (1 << 20)) {
                Fail(step, "the board is not whole: cell " + std::to_string(r) + "," + std::to_string(c) +
                               (card ? " holds " + std::to_string(v) : " is empty"));
                return;
            }
        }
}

void DayPlayer::Fail(const std::string& step, const std::string& message) {
    // The first fault wins, since those after it may be mere consequences; it is also the only one
    // logged.
    if (violation_) return;
    violation_ = Violation{figures_.day, step, message};
    engine::Log::error("simulator: " + step + ": " + message);
}

}  // namespace sim
