/*
 * Brings up the game-over panel by ending a round without moves, then checks its texts, its two
 * buttons, its layout and its celebration. Each test starts from fall(), which returns the panel
 * as the UI manager registered it. Button tests click by node path, so they depend on the panel's
 * place in the node tree as well as on its handlers.
 */
#include "BoardFixture.h"
#include "data/DataManager.h"
#include "engine/Graphic.h"
#include "frame/StartScreenContracts.h"
#include "frame/UIManager.h"
#include "game/ItemCard.h"
#include "game/UIGameOver.h"

class GameOverTest : public BoardTest {
protected:
    // Ends the round with no move left after scoring.
    UIGameOver* fall() {
        // Set before CheckGameState opens the panel, which shows this score.
        DataManager::Instance().playerData.CurScore = 4321;
        // EXPECT and not ASSERT, because a failing ASSERT returns without a value and cannot be
        // used in a function that returns one.
        EXPECT_TRUE(setBoard(noMoves()));
        board->selectItemCard = at(0, 0);
        board->CheckGameState();
        // at() throws if the panel was never registered; the cast gives null if another type holds
        // the name.
        return dynamic_cast<UIGameOver*>(manager->uis.at("UIGameOver"));
    }
};

TEST_F(GameOverTest, ShowsTheScoreAndReportsTheLevelAsFailed) {
    UIGameOver* over = fall();
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(over->txtCurScore->text, "4321");
    EXPECT_TRUE(sdk->sent("LEVEL 1 FAIL"));
    EXPECT_TRUE(sdk->sent("CUSTOM OpenGameOver 1"));
    // States 3 and 0 are set directly, to check the titles without playing a round for each.
    over->SetUIState(3);
    EXPECT_EQ(over->txtTitle->text, "REACH THE 2048");
    over->SetUIState(0);
    EXPECT_EQ(over->txtTitle->text, "FALL");
    over->SetTxtCurTarget("512");
    EXPECT_EQ(over->txtCurTarget->text, "512");
}

TEST_F(GameOverTest, RestartStartsANewRoundAndHidesThePanel) {
    UIGameOver* over = fall();
    app.tick(1.f / 60.f);
    sdk->interstitialReady = true;
    ASSERT_TRUE(clickPath(manager->node()->path() + "/UIGameOver/BG/BtnRestart"));
    EXPECT_FALSE(over->node()->activeSelf());
    EXPECT_TRUE(sdk->sent("CUSTOM ClickGameOverRestart 1"));
    settle();
    EXPECT_EQ(DataManager::Instance().playerData.CurScore, 0);
    expectWhole();
}

TEST_F(GameOverTest, ReturnHidesTheBoardAndLeavesItsRoundUnchanged) {
    UIGameOver* over = fall();
    const auto before = values();
    app.tick(1.f / 60.f);
    ASSERT_TRUE(clickPath(manager->node()->path() + "/UIGameOver/BG/BtnReturn"));
    EXPECT_FALSE(over->node()->activeSelf());
    EXPECT_FALSE(board->node()->activeSelf());
    // Showing the board again must not deal a new round: after settling, the values and the score
    // are those from before the click.
    board->node()->setActive(true);
    settle();
    EXPECT_EQ(values(), before);
    EXPECT_EQ(DataManager::Instance().playerData.CurScore, 4321);
}

// The start screen after Return keeps its reward buttons, as after the board's own return.
TEST_F(GameOverTest, ReturnShowsTheBarsBottomButtons) {
    struct Bar : engine::Component, MainButtonBar {
        // -1 means never called, which a plain bool could not tell from a call with false.
        int shown = -1;
        void SetBtnActive(bool visible) override { shown = visible; }
        void IsOrganic() override {}
    };
    engine::Node* node = manager->node()->scene()->createNode("UIMainAllButton", manager->node());
    auto* bar = node->addComponent<Bar>();
    manager->uis["UIMainAllButton"] = bar;
    fall();
    app.tick(1.f / 60.f);
    ASSERT_TRUE(clickPath(manager->node()->path() + "/UIGameOver/BG/BtnReturn"));
    EXPECT_EQ(bar->shown, 1);
    // Takes the test's own bar out again, so the manager does not keep a pointer to it.
    manager->uis.erase("UIMainAllButton");
}

TEST_F(GameOverTest, ButtonsLieInsideTheCardClearOfItsFrame) {
    UIGameOver* over = fall();
    ASSERT_NE(over, nullptr);
    engine::Node* card = over->node()->find("BG");
    ASSERT_NE(card, nullptr);
    float left, bottom, width, height;
    card->localRect(left, bottom, width, height);
    // The card's frame and the buttons' drop shadow take about this much at each edge.
    constexpr float frame = 24.f;
    for (const char* name : {"BtnRestart", "BtnReturn"}) {
        engine::Node* button = card->find(name);
        ASSERT_NE(button, nullptr) << name;
        float l, b, w, h;
        button->localRect(l, b, w, h);
        // The button is a child of the card, so its position plus its own rectangle gives its
        // edges in the card's coordinates, where they can be compared with the card's rectangle.
        const engine::Vec3 at = button->position();
        EXPECT_GE(at.x + l, left + frame) << name;
        EXPECT_LE(at.x + l + w, left + width - frame) << name;
        EXPECT_GE(at.y + b, bottom + frame) << name;
        EXPECT_LE(at.y + b + h, bottom + height - frame) << name;
    }
}

// Making 2048 opens the panel with a short burst of rays behind the card; a fall has none.
TEST_F(GameOverTest, A2048GetsAShortCelebrationAndAFallNone) {
    UIGameOver* over = fall();
    ASSERT_NE(over, nullptr);
    EXPECT_FALSE(over->Celebrate->activeSelf());
    over->SetUIState(1);
    EXPECT_TRUE(over->Celebrate->activeSelf());
    run(1);
    EXPECT_TRUE(over->Celebrate->activeSelf());
    EXPECT_FLOAT_EQ(over->Celebrate->scale().x, 1) << "opened out";
    // 1 + 1.5 = 2.5 seconds in all, past the end of the burst.
    run(1.5);
    EXPECT_FALSE(over->Celebrate->activeSelf()) << "over in about two seconds";
    over->SetUIState(1);
    // The fall state must end a burst that has only just begun, without waiting for it to run out.
    over->SetUIState(0);
    EXPECT_FALSE(over->Celebrate->activeSelf());
}
