#include <algorithm>

#include "data/DataManager.h"
#include "engine/Node.h"
#include "engine/WorldLock.h"
#include "game/ItemCard.h"
#include "game/UIMain.h"
#include "sim/BoardGroups.h"
#include "sim/DayPlayer.h"

namespace sim {
namespace {

PlayerData& Player() { return DataManager::Instance().playerData; }

// The end of a refill's slide after the board is whole again.
constexpr double kRefillSeconds = 0.25;
// Taps in a row that may miss their card before the board counts as not answering.
constexpr int kMissedTapsAllowed = 20;

}  // namespace

void DayPlayer::PlayBoard(double seconds) {
    const double start = game_.time();
    shipSeen_ = false;
    while (game_.time() - start < seconds && PlayTurn()) {
    }
    figures_.playSeconds += game_.time() - start;
}

bool DayPlayer::PlayTurn() {
    if (Stopped() || !game_.shown("UIMain")) return false;
    WatchShip();
    if (Stopped() || !PlayMove()) return false;
    ResolvePanels();
    game_.tick(model_.thinkSeconds, std::max(model_.thinkSeconds, GameDriver::kFrame));
    return !Stopped();
}

void DayPlayer::WatchShip() {
    // Between flights the ship waits off the canvas and takes no taps. Once per flight the player
    // decides; a ship passing behind the top bar's buttons is tapped when it comes out.
    if (!game_.takesTaps("UIMain/BtnSpaceShip")) {
        shipSeen_ = false;
        return;
    }
    if (!shipSeen_) {
        shipSeen_ = true;
        shipWanted_ = Chance(model_.ship);
    }
    if (!shipWanted_ || !game_.inTheClear("UIMain/BtnSpaceShip")) return;
    shipWanted_ = false;
    Step("ship", StepKind::Reward, [&] { game_.tap("UIMain/BtnSpaceShip"); });
    ResolvePanels();
}

bool DayPlayer::PlayMove() {
    UIMain* board = game_.board();
    for (double waited = 0; board && !board->IsBoardWhole() && waited < 5; waited += GameDriver::kFrame)
        game_.tick(GameDriver::kFrame);
    if (!board || !board->IsBoardWhole()) {
        Fail("move", "the board never came to rest");
        return false;
    }
    BoardValues values{};
    {
        engine::WorldLock lock(engine::worldMutex());
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 5; ++c) {
                const ItemCard* card = board->arrayItemCard[r][c];
                values[r][c] = card && card->ci ? card->ci->size : 0;
            }
    }
    const auto groups = PlayableGroups(values);
    if (groups.empty()) {
        // A re-deal can leave no move without ending the round: a prop, or a new round.
        if (Player().CutNum > 0 || Player().ResetNum > 0) {
            UseProp(Player().ResetNum == 0);
        } else {
            figures_.rounds += 1;
            Step("board", StepKind::Reward, [&] { game_.tap("UIMain/Center/BtnRefresh"); });
        }
        return true;
    }
    if (groups.size() == 1 && Chance(model_.propUse)) {
        UseProp(Chance(0.5));
        return true;
    }

    const std::vector<Cell>* group = &groups[static_cast<std::size_t>(UniformInt(0, static_cast<int>(groups.size()) - 1))];
    if (model_.cardChoice == "greedy") {
        std::vector<const std::vector<Cell>*> biggest;
        for (const auto& g : groups) {
            if (!biggest.empty() && g.size() < biggest.front()->size()) continue;
            if (!biggest.empty() && g.size() > biggest.front()->size()) biggest.clear();
            biggest.push_back(&g);
        }
        group = biggest[static_cast<std::size_t>(UniformInt(0, static_cast<int>(biggest.size()) - 1))];
    }
    const Cell cell = (*group)[static_cast<std::size_t>(UniformInt(0, static_cast<int>(group->size()) - 1))];

    const int level = Player().Level, made2048 = Player().Composite2048Times, target = board->curTargetSize;
    Step("board", StepKind::Reward, [&] {
        engine::Node* card = board->arrayItemCard[cell.row][cell.col]->node();
        // The ship flying over the card takes the tap instead, as it would a finger's.
        if (!game_.tap(*card)) {
            if (++missedTaps_ > kMissedTapsAllowed)
                Fail("move", "the board took none of the last " + std::to_string(missedTaps_) + " taps on its cards");
            return;
        }
        missedTaps_ = 0;
        for (double waited = 0; !board->IsBoardWhole() && waited < 5; waited += GameDriver::kFrame)
            game_.tick(GameDriver::kFrame);
    }, kRefillSeconds);
    if (missedTaps_ > 0) return true;
    figures_.moves += 1;
    // A round restarted by the game-over panel counts its own; a level reached inside this round counts here.
    if (Player().Level > level) figures_.levels += Player().Level - level;
    for (int t = target; t < board->curTargetSize; t *= 2) figures_.targets += 1;
    figures_.made2048 += Player().Composite2048Times - made2048;
    return true;
}

void DayPlayer::UseProp(bool cut) {
    const int cuts = Player().CutNum, resets = Player().ResetNum;
    UIMain* board = game_.board();
    Step(cut ? "prop_cut" : "prop_reset", StepKind::Reward, [&] {
        game_.tap(cut ? "UIMain/Center/BtnCut" : "UIMain/Center/BtnReset");
        if (cut && cuts > 0) {
            game_.tick(GameDriver::kFrame);
            ItemCard* card = board->arrayItemCard[UniformInt(0, 4)][UniformInt(0, 4)];
            if (card) game_.tap(*card->node());
        }
        for (double waited = 0; !board->IsBoardWhole() && waited < 5; waited += GameDriver::kFrame)
            game_.tick(GameDriver::kFrame);
        game_.tick(kRefillSeconds);
    });
    if (Player().CutNum < cuts) figures_.cuts += 1;
    if (Player().ResetNum < resets) figures_.resets += 1;
    ResolvePanels();
}

}  // namespace sim
