/*
 * Brings the board to the end of a turn and checks which panels open and how target, level,
 * experience and score move on. The table test and the fall case set the board's fields by hand
 * and call CheckGameState directly; the level table calls only the refresh methods; the remaining
 * tests tap a group of equal cards and let the move settle. Player data lives in a singleton that
 * the board updates too, so tests set the fields they depend on or compare differences.
 */
#include <limits>
#include "BoardFixture.h"
#include "data/DataManager.h"
#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/Slider.h"
#include "frame/UIManager.h"
#include "frame/UIName.h"
#include "game/ItemCard.h"
#include "game/UIGameOver.h"

namespace {

// Takes the values by copy, so calls can be nested and the caller's list stays as it was. Cells
// are stored row by row: (4, 1) is index 4 * 5 + 1 = 21.
std::vector<int> withCell(std::vector<int> v, int row, int col, int value) {
    v[static_cast<std::size_t>(row * 5 + col)] = value;
    return v;
}

}  // namespace

// The end-of-turn decision, one row per situation. The last tapped card sits at (2,2).
struct TurnCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    bool movesLeft;
    int value;
    bool levelUp;
    bool special;
    bool organic;
    // Expected
    std::vector<std::string> coinTitles;
    std::vector<std::string> cashTitles;
    const char* gameOverTitle;  // "" when the panel stays closed
    const char* gameOverTarget;
    int targetAfter;
    int passes;
};

class EndOfTurn : public BoardTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(EndOfTurn, OpensExactlyWhatTheTurnEarned) {
    const TurnCase& t = GetParam();
    auto v = withCell(noMoves(), 2, 2, t.value);
    // The base board has no move. Two neighbouring 512s in row 4 add exactly the one needed, away
    // from the tapped card at (2, 2).
    if (t.movesLeft) v = withCell(withCell(v, 4, 0, 512), 4, 1, 512);
    ASSERT_TRUE(setBoard(v));
    DataManager::Instance().playerData.isOrganic = t.organic;
    // These three fields stand in for what a played move would have left behind, so the decision
    // is tested without a merge or its animations.
    board->selectItemCard = at(2, 2);
    board->isLevelUp = t.levelUp;
    board->isSpecialItemCard = t.special;
    // The count lives on in the singleton, so only its growth during this call is compared.
    const int passesBefore = DataManager::Instance().playerData.Composite2048Times;

    board->CheckGameState();

    EXPECT_EQ(coinCard->titles, t.coinTitles);
    EXPECT_EQ(cashCard->titles, t.cashTitles);
    EXPECT_EQ(coinCard->node()->activeSelf(), !t.coinTitles.empty());
    // Asks count first because operator[] on the map would insert a null entry for a panel that
    // was never opened.
    auto* over = dynamic_cast<UIGameOver*>(manager->uis.count("UIGameOver") ? manager->uis["UIGameOver"] : nullptr);
    const bool overShown = over && over->node()->activeSelf();
    EXPECT_EQ(overShown, std::string(t.gameOverTitle) != "");
    if (overShown) {
        EXPECT_EQ(over->txtTitle->text, t.gameOverTitle);
        EXPECT_EQ(over->txtCurTarget->text, t.gameOverTarget);
    }
    // Child indices can be compared only under a common parent, where the later sibling lies on
    // top.
    if (overShown && coinCard->node()->activeSelf() && over->node()->parent() == coinCard->node()->parent()) {
        const auto indexOf = [](const engine::Node* n) {
            for (std::size_t i = 0; i < n->parent()->childCount(); ++i)
                if (n->parent()->child(i) == n) return i;
            return std::size_t(0);
        };
        EXPECT_GT(indexOf(over->node()), indexOf(coinCard->node())) << "the game-over panel lies over the card";
    }
    EXPECT_EQ(board->curTargetSize, t.targetAfter);
    EXPECT_EQ(board->txtCurTargetSize->text, std::to_string(t.targetAfter));
    EXPECT_EQ(DataManager::Instance().playerData.Composite2048Times - passesBefore, t.passes);
    EXPECT_EQ(board->isPassGame, t.passes == 1);
    // A level-up is reported only when the round was not passed: Made2048WithoutMoves sets
    // levelUp, yet expects no OpenLevel event.
    EXPECT_EQ(sdk->sent("CUSTOM OpenLevel 1"), t.levelUp && t.passes == 0);
}

// The rows pin the priorities, starting from target 64. With moves left, a level-up replaces the
// target's card; without moves both titles come, target first. A reached target keeps the fall
// panel closed, a level-up alone does not. Making 2048 opens the panel and no coin card. The cash
// card needs a special card, no level-up and a player who is not organic.
INSTANTIATE_TEST_SUITE_P(
    Table, EndOfTurn,
    ::testing::Values(
        TurnCase{"QuietMove", true, 32, false, false, false, {}, {}, "", "", 64, 0},
        TurnCase{"TargetReached", true, 64, false, false, false, {"REACH THE 64"}, {}, "", "", 128, 0},
        TurnCase{"TargetReachedWithoutMoves", false, 64, false, false, false, {"REACH THE 64"}, {}, "", "", 128, 0},
        TurnCase{"TargetAndLevelUp", true, 64, true, false, false, {"LEVEL UP"}, {}, "", "", 128, 0},
        TurnCase{"TargetAndLevelUpWithoutMoves", false, 64, true, false, false, {"REACH THE 64", "LEVEL UP"}, {}, "",
                 "", 128, 0},
        TurnCase{"LevelUpOnly", true, 32, true, false, false, {"LEVEL UP"}, {}, "", "", 64, 0},
        TurnCase{"NoMoveLeft", false, 32, false, false, false, {}, {}, "FALL", "64", 64, 0},
        TurnCase{"LevelUpWithoutMoves", false, 32, true, false, false, {"LEVEL UP"}, {}, "FALL", "64", 64, 0},
        TurnCase{"Made2048WithMovesLeft", true, 2048, false, false, false, {}, {}, "REACH THE 2048", "2048", 64, 1},
        TurnCase{"Made2048WithoutMoves", false, 2048, true, false, false, {}, {}, "REACH THE 2048", "2048", 64, 1},
        TurnCase{"SpecialCardReward", true, 32, false, true, false, {}, {"CONGRATULATION"}, "", "", 64, 0},
        TurnCase{"SpecialCardButOrganic", true, 32, false, true, true, {}, {}, "", "", 64, 0},
        TurnCase{"SpecialCardWithLevelUp", true, 32, true, true, false, {"LEVEL UP"}, {}, "", "", 64, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardTest, ReachedTargetsDoubleAndTheFallStateShowsTheNextOne) {
    for (int target : {64, 128}) {
        // Keeps the title under test last. Without the reset the second merge would bring the
        // experience to 64 + 128 = 192, past the 160 of level 1, and LEVEL UP would follow.
        DataManager::Instance().playerData.CurExperienceValue = 0;
        ASSERT_TRUE(setBoard(withCell(withCell(noMoves(), 4, 0, target / 2), 4, 1, target / 2)));
        ASSERT_TRUE(tap(4, 0));
        settle();
        EXPECT_EQ(coinCard->titles.back(), "REACH THE " + std::to_string(target));
    }
    EXPECT_EQ(board->curTargetSize, 256);
    ASSERT_TRUE(setBoard(noMoves()));
    board->selectItemCard = at(0, 0);
    board->CheckGameState();
    auto* over = dynamic_cast<UIGameOver*>(manager->uis.at("UIGameOver"));
    EXPECT_EQ(over->txtCurTarget->text, "256");
    EXPECT_EQ(over->txtTitle->text, "FALL");
}

// The requirement is 80 doubled once per level and held at 640 from level 3 on: 80 * 2 = 160, 80 *
// 4 = 320, 80 * 8 = 640. Level 0 therefore gives 80.
TEST_F(BoardTest, LevelsNeed160Then320Then640ForeverAfter) {
    auto& p = DataManager::Instance().playerData;
    for (auto [level, need] : std::vector<std::pair<int, int>>{{1, 160}, {2, 320}, {3, 640}, {4, 640}, {9, 640}}) {
        p.Level = level;
        board->RefreshLevelExperience();
        EXPECT_EQ(p.CurLevelExperienceValue, need) << "level " << level;
        EXPECT_EQ(board->sliderCurExperienceValue->maxValue, need);
    }
    p.Level = -3;
    board->RefreshLevelExperience();
    EXPECT_EQ(p.CurLevelExperienceValue, 80) << "a damaged level reads as level 0";

    // The next level, 2147483648, does not fit in 32 bits, so the label's sum has to be made in a
    // wider type.
    p.Level = std::numeric_limits<std::int32_t>::max();
    board->RefreshTopInfo();
    EXPECT_EQ(board->txtLevel->text, "2147483647");
    EXPECT_EQ(board->txtLevelTarget->text, "2147483648");
}

TEST_F(BoardTest, ReachingTheRequirementLevelsUpAndDropsTheExcess) {
    auto& p = DataManager::Instance().playerData;
    // 150 of 160 so far; a pair of 32s brings 64.
    p.CurExperienceValue = 150;
    ASSERT_TRUE(setBoard(withCell(withCell(noMoves(), 4, 0, 32), 4, 1, 32)));
    ASSERT_TRUE(tap(4, 0));
    settle();
    EXPECT_EQ(p.Level, 2);
    // 150 + 64 = 214, and the 54 points above 160 are not carried into level 2.
    EXPECT_EQ(p.CurExperienceValue, 0);
    EXPECT_EQ(p.CurLevelExperienceValue, 320);
    EXPECT_TRUE(board->isLevelUp);
    EXPECT_EQ(board->txtLevel->text, "2");
    EXPECT_EQ(board->txtLevelTarget->text, "3");
    EXPECT_EQ(coinCard->titles.back(), "LEVEL UP");

    // One short of the requirement stays in the level.
    p.CurExperienceValue = 320 - 65;
    ASSERT_TRUE(setBoard(withCell(withCell(noMoves(), 4, 0, 32), 4, 1, 32)));
    ASSERT_TRUE(tap(4, 0));
    settle();
    EXPECT_EQ(p.Level, 2);
    // 255 + 64 = 319, one below the 320 that level 2 needs.
    EXPECT_EQ(p.CurExperienceValue, 319);
    EXPECT_EQ(board->sliderCurExperienceValue->value(), 319);
}

TEST_F(BoardTest, TheScoreTextCountsUpToTheScore) {
    ASSERT_TRUE(setBoard(withCell(withCell(noMoves(), 4, 0, 256), 4, 1, 256)));
    ASSERT_TRUE(tap(4, 0));
    settle();
    EXPECT_EQ(board->txtCurScore->text, "Score:512");
}

TEST_F(BoardTest, SpecialCardsAreRecordedCashOverCoin) {
    board->ItemCardType = 0;
    ASSERT_TRUE(setBoard(withCell(withCell(withCell(noMoves(), 4, 0, 32), 4, 1, 32), 4, 2, 32)));
    // The tapped card in the middle is left without a type here; its neighbours carry cash (2) on
    // the right and coin (1) on the left, so the result must come from the merged cards.
    at(4, 2)->ci->ItemCardType = 2;
    at(4, 0)->ci->ItemCardType = 1;
    ASSERT_TRUE(tap(4, 1));
    settle();
    EXPECT_TRUE(board->isSpecialItemCard);
    EXPECT_EQ(board->ItemCardType, 2) << "cash wins whatever the order";
    EXPECT_EQ(cashCard->titles, (std::vector<std::string>{"CONGRATULATION"}));
}
