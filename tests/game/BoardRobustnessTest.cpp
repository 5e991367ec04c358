/*
 * Disturbs the board while it is busy and checks that it comes to rest whole. The parameterised
 * test crosses four moments with six presses, 24 cases: begin brings the board to the moment,
 * press disturbs it, and the checks allow only a restart to take effect. The last two tests hide
 * the board instead, once in mid-merge and once through Return.
 */
#include <tuple>

#include "BoardFixture.h"
#include "data/DataManager.h"
#include "engine/Button.h"
#include "frame/EventManager.h"
#include "frame/EventName.h"
#include "game/ItemCard.h"

namespace {

std::vector<int> withCell(std::vector<int> v, int row, int col, int value) {
    v[static_cast<std::size_t>(row * 5 + col)] = value;
    return v;
}

}  // namespace

// Presses at the worst moments: while the round is dealt, while a merge runs, while Reset re-deals.
// Whatever comes, the board ends whole, with no view lost or left over.
enum class Moment { Dealing, Merging, Falling, ReDealing };
// CaseName indexes its name tables by these values, so both enums must keep the tables' order.
enum class Press { Tap, Cut, Reset, Return, Refresh, RestartEvent };

class PressDuringWork : public BoardTest, public ::testing::WithParamInterface<std::tuple<Moment, Press>> {
protected:
    void begin(Moment m) {
        ASSERT_TRUE(setBoard(withCell(withCell(withCell(noMoves(), 4, 0, 32), 4, 1, 32), 4, 2, 32)));
        switch (m) {
            case Moment::Dealing:
                board->RestartGame();
                run(0.25);
                break;
            case Moment::Merging:
                ASSERT_TRUE(tap(4, 1));
                run(0.1);
                break;
            case Moment::Falling:
                ASSERT_TRUE(tap(4, 1));
                // With the tap's own frame this is about 0.47 s in: two flights, shrink and grow
                // take 0.4 s, and the 0.3 s fall wait is running.
                run(0.45);
                break;
            case Moment::ReDealing:
                ASSERT_TRUE(click("Center/BtnReset"));
                run(0.05);
                break;
        }
        // Were the work already over, the press would meet a resting board and the case would test
        // nothing.
        ASSERT_FALSE(board->IsBoardWhole());
    }
    // Answers are ignored here, since a refused press is a valid outcome; the checks look at the
    // board afterwards.
    void press(Press p) {
        switch (p) {
            case Press::Tap: console("tapcell 0 0"); break;
            case Press::Cut: click("Center/BtnCut"); break;
            case Press::Reset: click("Center/BtnReset"); break;
            case Press::Return: click("BG/BtnReturn"); break;
            case Press::Refresh: click("Center/BtnRefresh"); break;
            case Press::RestartEvent: EventManager::DispatchEvent(EventName::RestartGame); break;
        }
    }
};

TEST_P(PressDuringWork, TheBoardEndsWholeAndOnlyRestartsWait) {
    const auto [moment, pressed] = GetParam();
    auto& p = DataManager::Instance().playerData;
    begin(moment);
    // Read after begin, so the Reset that starts ReDealing is not charged to the press.
    const int cuts = p.CutNum;
    const int resets = p.ResetNum;
    press(pressed);
    run(2.0);
    settle();
    expectWhole();
    EXPECT_TRUE(board->node()->activeSelf()) << "Return waits for a whole board";
    EXPECT_FALSE(board->isOnClickBtnCut);
    EXPECT_EQ(p.CutNum, cuts);
    EXPECT_EQ(p.ResetNum, resets);
    EXPECT_FALSE(board->IsRestartPending());
    const bool restarted = pressed == Press::Refresh || pressed == Press::RestartEvent;
    if (restarted) {
        // A merge of three 32s scores 96, so in the Merging and Falling cases a zero shows that
        // the restart came after it.
        EXPECT_EQ(p.CurScore, 0) << "the restart ran once the board was whole";
        EXPECT_EQ(board->dealtCards.size(), 25u);
        EXPECT_TRUE(board->BtnRefresh->interactable);
    }
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<Moment, Press>>& info) {
    static const char* moments[] = {"Dealing", "Merging", "Falling", "ReDealing"};
    static const char* presses[] = {"Tap", "Cut", "Reset", "Return", "Refresh", "RestartEvent"};
    return std::string(moments[int(std::get<0>(info.param))]) + presses[int(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(
    Presses, PressDuringWork,
    ::testing::Combine(::testing::Values(Moment::Dealing, Moment::Merging, Moment::Falling, Moment::ReDealing),
                       ::testing::Values(Press::Tap, Press::Cut, Press::Reset, Press::Return, Press::Refresh,
                                         Press::RestartEvent)),
    CaseName);

TEST_F(BoardTest, AMoveHiddenHalfwayComesBackWhole) {
    ASSERT_TRUE(setBoard(withCell(withCell(noMoves(), 4, 3, 64), 3, 3, 64)));
    ASSERT_TRUE(tap(4, 3));
    // The single flight of 0.1 s is over and the merge is not, so the board is hidden between two
    // steps.
    run(0.15);
    // The settings panel's return hides the board without asking it.
    board->node()->setActive(false);
    run(1.0);
    board->node()->setActive(true);
    settle();
    expectWhole();
    EXPECT_EQ(at(4, 3)->ci->size, 128);
}

TEST_F(BoardTest, ReturnHidesTheBoardAndLeavesCutModeAndTheRoundAsItWas) {
    const auto before = values();
    ASSERT_TRUE(click("Center/BtnCut"));
    // If Return shows the ad, the bridge closes it within the call, so the board can be hidden by
    // the end of the click.
    sdk->interstitialReady = true;
    ASSERT_TRUE(click("BG/BtnReturn"));
    EXPECT_FALSE(board->node()->activeSelf());
    EXPECT_FALSE(board->isOnClickBtnCut);
    EXPECT_TRUE(sdk->sent("CUSTOM ClickUISettingReturn 1"));
    board->node()->setActive(true);
    settle();
    EXPECT_EQ(values(), before);
    expectWhole();
}
