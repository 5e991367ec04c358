#include <algorithm>
#include <set>

#include "BoardFixture.h"
#include "data/DataManager.h"
#include "engine/Button.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "game/ItemCard.h"

namespace {

std::vector<int> withCell(std::vector<int> v, int row, int col, int value) {
    v[static_cast<std::size_t>(row * 5 + col)] = value;
    return v;
}

}  // namespace

TEST_F(BoardTest, WithoutPropsTheButtonsOpenThePropOffer) {
    auto& p = DataManager::Instance().playerData;
    p.CutNum = 0;
    p.ResetNum = 0;
    const auto before = values();
    ASSERT_TRUE(click("Center/BtnCut"));
    ASSERT_TRUE(click("Center/BtnReset"));
    settle();
    EXPECT_EQ(propOffer->ids, (std::vector<int>{2, 3}));
    EXPECT_FALSE(board->isOnClickBtnCut);
    EXPECT_EQ(values(), before);
}

TEST_F(BoardTest, CutModeShowsTheHintAndAPressBesideTheCardsEndsItUnused) {
    auto& p = DataManager::Instance().playerData;
    const int cuts = p.CutNum;
    ASSERT_TRUE(click("Center/BtnCut"));
    ASSERT_TRUE(board->isOnClickBtnCut);
    EXPECT_FALSE(board->BtnCut->interactable);
    EXPECT_TRUE(at(2, 2)->ImgCutIcon->activeSelf());
    EXPECT_TRUE(board->CutHint->activeSelf()) << "the hint says how to cut and how to leave";
    run(0.1);
    EXPECT_NE(at(2, 2)->node()->rotation(), 0) << "the cut-mode wobble runs";
    // A press on the board's left margin, beside every card.
    auto& input = app.scene().input();
    input.pointerDown(0, {20, 960});
    input.pointerUp(0, {20, 960});
    app.tick(1.f / 60.f);
    EXPECT_FALSE(board->isOnClickBtnCut);
    EXPECT_TRUE(board->BtnCut->interactable);
    EXPECT_EQ(p.CutNum, cuts);
    EXPECT_FALSE(at(2, 2)->ImgCutIcon->activeSelf());
    EXPECT_FALSE(board->CutHint->activeSelf());
    EXPECT_EQ(at(2, 2)->node()->rotation(), 0);
    expectWhole();
}

TEST_F(BoardTest, CuttingACardScoresItsValueDropsTheColumnAndRefillsTheTop) {
    auto& p = DataManager::Instance().playerData;
    const int cuts = p.CutNum;
    setBoard(withCell(noMoves(), 2, 2, 64));  // 64 is the target: a cut never reaches it
    ItemCard* above0 = at(0, 2);
    ItemCard* above1 = at(1, 2);
    ItemCard* below = at(3, 2);
    ASSERT_TRUE(click("Center/BtnCut"));
    ASSERT_TRUE(tap(2, 2));
    EXPECT_EQ(p.CutNum, cuts - 1);
    EXPECT_FALSE(board->IsBoardWhole());
    settle();
    EXPECT_EQ(p.CurScore, 64);
    EXPECT_EQ(p.CurExperienceValue, 64);
    EXPECT_EQ(at(1, 2), above0);
    EXPECT_EQ(at(2, 2), above1);
    EXPECT_EQ(at(3, 2), below);
    EXPECT_LE(at(0, 2)->ci->size, 16) << "a new card drops into the top cell";
    EXPECT_FALSE(board->isOnClickBtnCut);
    EXPECT_TRUE(board->BtnCut->interactable);
    EXPECT_TRUE(coinCard->titles.empty()) << "a cut never opens the target reward";
    EXPECT_EQ(board->curTargetSize, 64);
    EXPECT_FALSE(board->isPassGame);
    EXPECT_EQ(board->selectItemCard, at(0, 2)) << "the cut card's view came back as the first refill";
    expectWhole();
}

TEST_F(BoardTest, ACut2048DoesNotPassTheGame) {
    ASSERT_TRUE(setBoard(withCell(noMoves(), 4, 4, 2048)));
    ASSERT_TRUE(click("Center/BtnCut"));
    ASSERT_TRUE(tap(4, 4));
    settle();
    EXPECT_FALSE(board->isPassGame);
    EXPECT_EQ(DataManager::Instance().playerData.Composite2048Times, 0);
}

TEST_F(BoardTest, AReDealKeepsValuesAndTypesAndCostsOneReset) {
    ASSERT_TRUE(setBoard(withCell(withCell(noMoves(), 0, 0, 256), 3, 4, 512)));
    at(1, 1)->ci->ItemCardType = 2;
    at(3, 3)->ci->ItemCardType = 1;
    auto& p = DataManager::Instance().playerData;
    p.CurScore = 77;
    const int resets = p.ResetNum;
    std::multiset<std::pair<int, int>> before;
    std::vector<ItemCard*> views;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) {
            before.insert({at(r, c)->ci->size, at(r, c)->ci->ItemCardType});
            views.push_back(at(r, c));
        }
    ASSERT_TRUE(click("Center/BtnReset"));
    EXPECT_FALSE(board->IsBoardWhole());
    run(0.2, 0.001);
    std::multiset<std::pair<int, int>> after;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) {
            after.insert({at(r, c)->ci->size, at(r, c)->ci->ItemCardType});
            EXPECT_EQ(at(r, c), views[std::size_t(r * 5 + c)]) << "views stay in their cells";
        }
    EXPECT_EQ(after, before);
    EXPECT_EQ(p.ResetNum, resets - 1);
    EXPECT_EQ(p.CurScore, 77);
    EXPECT_EQ(board->curTargetSize, 64);
    EXPECT_TRUE(board->allCardInfos.empty());
    EXPECT_TRUE(board->shuffledCardInfos.empty());
    EXPECT_TRUE(coinCard->titles.empty() && cashCard->titles.empty()) << "no end-of-turn check";
    expectWhole();
}

TEST_F(BoardTest, ThePropBadgesFollowTheCounts) {
    auto& p = DataManager::Instance().playerData;
    p.CutNum = 0;
    p.ResetNum = 5;
    board->RefreshPropTips();
    EXPECT_FALSE(board->ImgBtnCutTip->activeSelf());
    EXPECT_TRUE(board->ImgBtnResetTip->activeSelf());
    EXPECT_EQ(board->txtBtnResetTip->text, "5");
}

// The daily tasks of type "use a prop" advance on each Cut and Reset used, those of type "merge"
// on each merge; a cut is no merge, and a press beside the cards that ends cut mode uses nothing.
TEST_F(BoardTest, PropsAndMergesAdvanceTheirDailyTasks) {
    auto& data = DataManager::Instance();
    data.GetAllTask();
    const auto progressOf = [&](int type) {
        std::vector<int> p;
        for (const auto& t : data.allTaskInfo)
            if (t.type == type) p.push_back(t.progress);
        return p;
    };
    // A pair of 256 in the bottom row keeps a move open, so no turn ends the round.
    const auto alive = withCell(withCell(noMoves(), 4, 0, 256), 4, 1, 256);
    ASSERT_TRUE(setBoard(withCell(alive, 2, 2, 64)));
    ASSERT_TRUE(click("Center/BtnCut"));
    ASSERT_TRUE(tap(2, 2));
    settle();
    EXPECT_EQ(progressOf(TaskUseProp), (std::vector<int>{1, 1}));
    EXPECT_EQ(progressOf(TaskMerge), (std::vector<int>{0, 0}));
    EXPECT_EQ(data.allTaskInfo[0].state, 1) << "the one-prop task is done";

    ASSERT_TRUE(setBoard(alive));
    ASSERT_TRUE(click("Center/BtnReset"));
    run(0.2, 0.001);
    EXPECT_EQ(progressOf(TaskUseProp), (std::vector<int>{1, 2})) << "a done task stays at its target";

    ASSERT_TRUE(setBoard(withCell(withCell(alive, 2, 2, 512), 2, 3, 512)));
    ASSERT_TRUE(tap(2, 2));
    settle();
    EXPECT_EQ(progressOf(TaskMerge), (std::vector<int>{1, 1}));
    EXPECT_EQ(progressOf(TaskUseProp), (std::vector<int>{1, 2}));
    EXPECT_EQ(progressOf(TaskSpin), (std::vector<int>{0, 0}));
}

// Values past 2048 have no art of their own: one tile shows the number as text. Special cards
// wear a coin or a cash badge.
TEST_F(BoardTest, BigValuesShowTheirNumberAndSpecialCardsTheirBadge) {
    ASSERT_TRUE(setBoard(withCell(withCell(noMoves(), 0, 0, 4096), 0, 1, 2048)));
    EXPECT_EQ(at(0, 0)->ItemIcon->sprite, "Image/CardIcon/Big");
    EXPECT_TRUE(at(0, 0)->txtSize->node()->activeSelf());
    EXPECT_EQ(at(0, 0)->txtSize->text, "4096");
    EXPECT_EQ(at(0, 1)->ItemIcon->sprite, "Image/CardIcon/2048");
    EXPECT_FALSE(at(0, 1)->txtSize->node()->activeSelf()) << "the art holds the digits";

    const struct {
        int type;
        bool badge;
        const char* sprite;
    } types[] = {{0, false, nullptr}, {1, true, "Image/ItemCard/CoinIcon"}, {2, true, "Image/ItemCard/PaypalIcon"}};
    for (const auto& t : types) {
        at(2, 2)->ci->ItemCardType = t.type;
        at(2, 2)->SetPositiveSprite();
        EXPECT_EQ(at(2, 2)->ItemCardType->node()->activeSelf(), t.badge) << t.type;
        if (t.sprite) {
            EXPECT_EQ(at(2, 2)->ItemCardType->sprite, t.sprite) << t.type;
        }
    }
}

// A press in cut mode held past the refill: the cut card's view comes back under the pointer as
// the new top card, and the release must not tap it too.
TEST_F(BoardTest, ACutPressHeldDownGivesOnlyTheCut) {
    auto& p = DataManager::Instance().playerData;
    // A pair of 32s away from the cut keeps the round going whatever the refill brings.
    ASSERT_TRUE(setBoard(withCell(withCell(withCell(noMoves(), 0, 2, 128), 4, 0, 32), 4, 1, 32)));
    ASSERT_TRUE(click("Center/BtnCut"));
    const std::string slot = board->node()->path() + "/Center/Slots/Slot02";
    ASSERT_TRUE(console("down " + slot)["ok"].get<bool>());
    settle();
    ASSERT_EQ(p.CurScore, 128);
    ASSERT_EQ(at(0, 2), board->selectItemCard) << "the cut card's view is the new top card";
    // Make the new card mergeable, so that a tap on it would show.
    ASSERT_TRUE(setBoard(withCell(withCell(values(), 0, 2, 4), 0, 3, 4)));
    ASSERT_TRUE(console("up " + slot)["ok"].get<bool>());
    settle();
    EXPECT_EQ(p.CurScore, 128);
    EXPECT_EQ(values()[2], 4);

    // The next press taps as usual.
    ASSERT_TRUE(tap(0, 2));
    settle();
    EXPECT_GT(p.CurScore, 128);
}
