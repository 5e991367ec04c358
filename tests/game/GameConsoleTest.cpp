/*
 * Sends text commands to the game console and checks the JSON answers and their effect on the
 * board. `board` reads the cells, `board.set` replaces all 25, and `tapcell` plays a move through
 * the input system.
 */
#include "BoardFixture.h"
#include "data/DataManager.h"
#include "game/ItemCard.h"

TEST_F(BoardTest, BoardAnswersRowZeroFirstWithSizesAndTypes) {
    std::vector<int> v(25);
    // Runs through 2 to 2048 and starts again after 11 cells. Cell 4 gets 2 << 4 = 32, and cell 24
    // gets 2 << (24 % 11) = 2 << 2 = 8.
    for (int i = 0; i < 25; ++i) v[std::size_t(i)] = 2 << (i % 11);
    std::string line = "board.set";
    for (int x : v) line += " " + std::to_string(x);
    ASSERT_EQ(console(line), (nlohmann::json{{"ok", true}}));
    const auto answer = console("board");
    ASSERT_TRUE(answer["ok"].get<bool>());
    ASSERT_EQ(answer["board"].size(), 5u);
    EXPECT_EQ(answer["board"][0][0], (nlohmann::json{{"size", 2}, {"type", 0}}));
    EXPECT_EQ(answer["board"][0][4], (nlohmann::json{{"size", 32}, {"type", 0}}));
    EXPECT_EQ(answer["board"][4][4], (nlohmann::json{{"size", 8}, {"type", 0}}));
    EXPECT_EQ(answer.size(), 2u);
}

TEST_F(BoardTest, BoardSetRefusesBadValuesAndBusyBoards) {
    EXPECT_FALSE(console("board.set 2 4")["ok"].get<bool>());
    // Holds 24 good values, so the 25th alone decides each case below.
    std::string line = "board.set";
    for (int i = 0; i < 24; ++i) line += " 4";
    EXPECT_FALSE(console(line + " 6")["ok"].get<bool>()) << "6 is no card value";
    EXPECT_FALSE(console(line + " x")["ok"].get<bool>());
    EXPECT_FALSE(console(line + " 1")["ok"].get<bool>());
    // The restart is not settled, so the next line, valid in itself, is refused only because the
    // board is busy.
    board->RestartGame();
    const auto busy = console(line + " 4");
    EXPECT_FALSE(busy["ok"].get<bool>());
    EXPECT_NE(busy["error"].get<std::string>().find("busy"), std::string::npos);
}

TEST_F(BoardTest, TapcellTapsThroughTheHitTestAndPlaysAMove) {
    std::vector<int> v = noMoves();
    // Indices 12 and 13 are cells (2, 2) and (2, 3).
    v[12] = v[13] = 64;
    std::string line = "board.set";
    for (int x : v) line += " " + std::to_string(x);
    console(line);
    const auto hit = console("tapcell 2 2");
    EXPECT_TRUE(hit["clicked"].get<bool>());
    EXPECT_TRUE(hit["onTarget"].get<bool>());
    settle();
    EXPECT_EQ(console("board")["board"][2][2]["size"], 128);
    EXPECT_EQ(DataManager::Instance().playerData.CurScore, 128);
    // Rows run from 0 to 4, so row 5 is refused.
    EXPECT_FALSE(console("tapcell 5 0")["ok"].get<bool>());
}
