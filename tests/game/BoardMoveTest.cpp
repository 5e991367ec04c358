#include <algorithm>
#include <utility>

#include "BoardFixture.h"
#include "data/DataManager.h"
#include "game/ItemCard.h"
#include "game/ItemPool.h"

namespace {

using Cell = std::pair<int, int>;

std::vector<int> withCells(std::vector<int> v, const std::vector<Cell>& cells, int value) {
    for (auto [r, c] : cells) v[static_cast<std::size_t>(r * 5 + c)] = value;
    return v;
}

Cell cellOf(const ItemCard* card) { return {card->ci->rowIndex, card->ci->colIndex}; }

}  // namespace

TEST_F(BoardTest, TheGroupIsFoundDepthFirstUpDownLeftRightAndFliesLastFoundFirst) {
    // From the tapped (2,2): up to (1,2), whose left (1,1) leads up to (0,1); then (1,2)'s right.
    ASSERT_TRUE(setBoard(withCells(noMoves(), {{2, 2}, {1, 2}, {1, 1}, {0, 1}, {1, 3}}, 32)));
    ASSERT_TRUE(tap(2, 2));
    std::vector<Cell> order;
    for (const ItemCard* card : board->list_CanCompositeItem) order.push_back(cellOf(card));
    EXPECT_EQ(order, (std::vector<Cell>{{2, 2}, {1, 2}, {1, 1}, {0, 1}, {1, 3}}));

    // Each flying card heads for: the tapped card when next to it; else the card found before it
    // when in line with it; else the one before that. (1,3) is neither next to (2,2) nor in line
    // with (0,1), so it flies to (1,1).
    const std::vector<ItemCard*> group = board->list_CanCompositeItem;
    const std::vector<Cell> targets = {{1, 1}, {1, 1}, {1, 2}, {2, 2}};
    // The tap's frame has run 1/60 s of the first flight.
    double elapsed = 1.0 / 60.0;
    for (std::size_t j = 0; j < targets.size(); ++j) {
        const double nearlyLanded = 0.1 * double(j) + 0.0995;
        run(nearlyLanded - elapsed, 0.0005);
        elapsed = nearlyLanded;
        const ItemCard* flying = group[group.size() - 1 - j];
        const engine::Vec3 p = flying->node()->position(), slot = board->SlotOf(targets[j].first, targets[j].second);
        EXPECT_NEAR(p.x, slot.x, 0.5) << "flight " << j;
        EXPECT_NEAR(p.y, slot.y, 0.5) << "flight " << j;
    }
    settle();
    expectWhole();
}

struct MergeCase {
    std::vector<Cell> group;
    Cell tapped;
    int value;
};

class MergeOutcome : public BoardTest, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(MergeOutcome, ScoresValueTimesCountAndDoublesTheTappedCardInItsCell) {
    const MergeCase& m = GetParam();
    ASSERT_TRUE(setBoard(withCells(noMoves(), m.group, m.value)));
    auto& p = DataManager::Instance().playerData;
    p.CurLevelExperienceValue = 1 << 20;  // no level-up in the way of the count
    const int score = p.CurScore, experience = p.CurExperienceValue;
    ItemCard* tapped = at(m.tapped.first, m.tapped.second);
    ASSERT_TRUE(tap(m.tapped.first, m.tapped.second));
    settle();
    const int gained = m.value * int(m.group.size());
    EXPECT_EQ(p.CurScore, score + gained);
    EXPECT_EQ(p.CurExperienceValue, experience + gained);
    EXPECT_EQ(tapped->ci->size, 2 * m.value);
    EXPECT_EQ(at(m.tapped.first, m.tapped.second), tapped) << "bottom-row cards never fall";
    expectWhole();
}

INSTANTIATE_TEST_SUITE_P(
    Groups, MergeOutcome,
    ::testing::Values(MergeCase{{{4, 0}, {4, 1}, {4, 2}}, {4, 1}, 32},            // three in a row: 96, a 64
                      MergeCase{{{4, 0}, {4, 1}, {4, 2}}, {4, 0}, 32},            // same group, other member
                      MergeCase{{{4, 1}, {4, 2}, {4, 3}, {4, 4}, {4, 0}}, {4, 4}, 128}));  // five: 640

TEST_F(BoardTest, ATapWithoutAnEqualNeighbourChangesNothing) {
    ASSERT_TRUE(setBoard(noMoves()));
    const auto before = values();
    ASSERT_TRUE(tap(2, 2));
    EXPECT_TRUE(board->IsBoardWhole());
    EXPECT_EQ(board->list_CanCompositeItem.size(), 1u);
    settle();
    EXPECT_EQ(values(), before);
    EXPECT_EQ(DataManager::Instance().playerData.CurScore, 0);
}

TEST_F(BoardTest, CardsAboveKEmptyCellsFallExactlyKRows) {
    // A vertical three at the bottom of column 2: two cells empty under rows 0 and 1.
    ASSERT_TRUE(setBoard(withCells(noMoves(), {{4, 2}, {3, 2}, {2, 2}}, 64)));
    ItemCard* row0 = at(0, 2);
    ItemCard* row1 = at(1, 2);
    ItemCard* besides = at(1, 3);
    ASSERT_TRUE(tap(4, 2));
    settle();
    EXPECT_EQ(at(2, 2), row0);
    EXPECT_EQ(at(3, 2), row1);
    EXPECT_EQ(at(4, 2)->ci->size, 128);
    EXPECT_EQ(at(1, 3), besides);
    expectWhole();
}

TEST_F(BoardTest, RefilledCardsStartRaisedByTheDeepestNewRow) {
    ASSERT_TRUE(setBoard(noMoves()));
    const float pitch = board->cardHeight + board->cardGap;
    for (Cell cell : {Cell{0, 2}, Cell{1, 2}}) {
        board->itemPool->PutItem(at(cell.first, cell.second));
        board->arrayItemCard[cell.first][cell.second] = nullptr;
    }
    board->FillEmptyItemCard();
    for (Cell cell : {Cell{0, 2}, Cell{1, 2}}) {
        const engine::Vec3 start = at(cell.first, cell.second)->node()->position();
        EXPECT_EQ(start.x, board->SlotOf(cell.first, cell.second).x);
        EXPECT_FLOAT_EQ(start.y, board->SlotOf(cell.first, cell.second).y + pitch);
    }
    settle();
    expectWhole();

    // Only row 0 empty anywhere: the new card appears at its slot without falling.
    board->itemPool->PutItem(at(0, 3));
    board->arrayItemCard[0][3] = nullptr;
    board->FillEmptyItemCard();
    EXPECT_EQ(at(0, 3)->node()->position(), board->SlotOf(0, 3));
    EXPECT_EQ(at(0, 3)->ci->rowIndex, 0);
}

TEST_F(BoardTest, ATwoByTwoBlockShowsItsConnectorsAndMasks) {
    ASSERT_TRUE(setBoard(withCells(noMoves(), {{1, 1}, {1, 2}, {2, 1}, {2, 2}}, 32)));
    const auto shown = [](const ItemCard* card) {
        return std::vector<bool>{ItemCard::IsShown(card->UpExItem),    ItemCard::IsShown(card->LeftExItem),
                                 ItemCard::IsShown(card->TopLeftMask), ItemCard::IsShown(card->LeftUpMask),
                                 ItemCard::IsShown(card->TopMask),     ItemCard::IsShown(card->TopRightMask)};
    };
    //                                      Up     Left   TopLeft LeftUp Top    TopRight
    EXPECT_EQ(shown(at(2, 2)), (std::vector<bool>{true, true, true, true, true, false}));
    EXPECT_EQ(shown(at(2, 1)), (std::vector<bool>{true, false, false, false, false, true}));
    EXPECT_EQ(shown(at(1, 2)), (std::vector<bool>{false, true, false, false, false, false}));
    EXPECT_EQ(shown(at(1, 1)), (std::vector<bool>(6, false)));
    EXPECT_EQ(shown(at(3, 3)), (std::vector<bool>(6, false)));
    EXPECT_EQ(at(2, 2)->UpExItem->color, at(2, 2)->exItemColor);
    EXPECT_EQ(at(2, 2)->upExItemInner->color, at(2, 2)->exItemInnerColor);

    // A later pass over other values takes the joins away again.
    ASSERT_TRUE(setBoard(noMoves()));
    EXPECT_EQ(shown(at(2, 2)), (std::vector<bool>(6, false)));
}

TEST_F(BoardTest, TheBoardTakesNoTapFromAMergeUntilItsRefill) {
    auto v = withCells(noMoves(), {{4, 0}, {4, 1}}, 32);
    v = withCells(v, {{0, 3}, {0, 4}}, 256);
    ASSERT_TRUE(setBoard(v));
    ItemCard* tapped = at(4, 0);
    ASSERT_TRUE(tap(4, 0));
    ASSERT_FALSE(board->IsBoardWhole());
    const auto lit = [](const ItemCard* card) { return card->node()->find("imgLit")->activeSelf(); };
    EXPECT_TRUE(lit(tapped)) << "the merging group shows the board is busy";
    EXPECT_FALSE(lit(at(0, 3)));
    // Flights 0.1 s, shrink 0.1 s, grow 0.1 s, fall wait 0.3 s: try the other pair all along.
    for (int i = 0; i < 40 && !board->IsBoardWhole(); ++i) {
        if (at(0, 3)) console("tapcell 0 3");
        run(1.0 / 60.0);
    }
    settle();
    EXPECT_EQ(DataManager::Instance().playerData.CurScore, 64) << "only the first pair scored";
    EXPECT_EQ(at(0, 3)->ci->size, 256);
    EXPECT_EQ(at(0, 4)->ci->size, 256);
    EXPECT_FALSE(lit(tapped)) << "unlit by the merge";
    expectWhole();
}
