/*
 * Checks how a round is dealt and reset on the board. Each test starts a round with RestartGame
 * and either steps through the deal in fine time slices or lets it settle, then reads cells,
 * labels and the view pool. The deck and the player's score and level live in the shared
 * DataManager, so tests look there as well as at the board.
 */
#include <algorithm>
#include <map>

#include "BoardFixture.h"
#include "data/DataManager.h"
#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/Slider.h"
#include "game/ItemCard.h"
#include "game/ItemPool.h"

TEST_F(BoardTest, TheDealFillsEveryCellBottomRowFirstIn25StepsOf20ms) {
    board->RestartGame();
    // The first card is laid at once, in the bottom row.
    int laid = 0;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            if (at(r, c)) {
                ++laid;
                EXPECT_EQ(r, 4);
            }
    EXPECT_EQ(laid, 1);
    // The first card falls at 0 s and the 25th at 24 * 0.02 = 0.48 s, but the deal ends after its
    // wait, at 0.5 s. Steps of 1 ms keep 0.49 s clearly between the two.
    run(0.49, 0.001);
    EXPECT_FALSE(board->IsBoardWhole()) << "the 25th card is down but its wait is not over";
    run(0.02, 0.001);
    expectWhole();
    EXPECT_TRUE(DataManager::Instance().cards.empty());
    EXPECT_EQ(board->dealtCards.size(), 25u);
    EXPECT_TRUE(board->BtnRefresh->interactable);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) EXPECT_EQ(board->AllNumItemsPos[r][c], board->SlotOf(r, c));
    // Laying order: rows from the bottom, five cards each.
    for (std::size_t i = 0; i < 25; ++i) EXPECT_EQ(board->dealtCards[i]->ci->rowIndex, 4 - int(i / 5));
}

TEST_F(BoardTest, SlotsGrowRightAndDownFromTheSpawnPoint) {
    const engine::Vec3 origin = board->spawnPoint->position();
    const float pitchX = board->cardWidth + board->cardGap, pitchY = board->cardHeight + board->cardGap;
    EXPECT_EQ(board->SlotOf(0, 0), (engine::Vec3{origin.x, origin.y, 0}));
    // Row 3, column 2: two pitches to the right and three down, where y falls. A pitch is the card
    // plus its gap.
    EXPECT_EQ(board->SlotOf(3, 2), (engine::Vec3{origin.x + 2 * pitchX, origin.y - 3 * pitchY, 0}));
    EXPECT_GT(board->cardWidth, 0);
    EXPECT_EQ(board->cardGap, 10);
}

TEST_F(BoardTest, ANewRoundShowsTarget64ScoreZeroLevelOneAndABarOf160) {
    // Leftovers of an advanced round, so that each value checked below must really have been
    // reset.
    auto& p = DataManager::Instance().playerData;
    p.CurScore = 900;
    p.Level = 5;
    p.CurExperienceValue = 300;
    board->curTargetSize = 512;
    board->isLevelUp = board->isPassGame = true;
    board->RestartGame();
    settle();
    EXPECT_EQ(board->txtCurTargetSize->text, "64");
    EXPECT_EQ(board->curTargetSize, 64);
    EXPECT_EQ(p.CurScore, 0);
    EXPECT_EQ(board->txtCurScore->text, "Score:0");
    EXPECT_EQ(board->txtLevel->text, "1");
    EXPECT_EQ(board->txtLevelTarget->text, "2");
    EXPECT_EQ(board->sliderCurExperienceValue->maxValue, 160);
    EXPECT_EQ(board->sliderCurExperienceValue->value(), 0);
    EXPECT_FALSE(board->isLevelUp);
    EXPECT_FALSE(board->isPassGame);
}

TEST_F(BoardTest, ARestartReturnsTheOldViewsToThePoolAndDealsAFreshDeck) {
    board->RestartGame();
    settle();
    expectWhole();
    const std::size_t spare = board->itemPool->ItemCardPool.size();
    // A full board uses 25 views, so at most 16 may lie spare.
    EXPECT_LE(spare + 25, 41u);
    board->RestartGame();
    settle();
    EXPECT_EQ(board->itemPool->ItemCardPool.size(), spare) << "rounds recycle the same views";
    // 25 different ids between 0 and 24 mean that each occurs exactly once.
    std::map<int, int> ids;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) ++ids[at(r, c)->ci->id];
    EXPECT_EQ(ids.size(), 25u);
    EXPECT_EQ(ids.begin()->first, 0);
    EXPECT_EQ(ids.rbegin()->first, 24);
}
