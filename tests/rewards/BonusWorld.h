#pragma once
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "GameWorld.h"
#include "data/DateText.h"
#include "frame/UIManager.h"
#include "game/UIMain.h"

// The whole game on the board, for the bonus panels the board opens: a player who has seen the
// guide and collected today's sign-in, so nothing else opens over the board.
class BonusWorld : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        Launch();
    }
    void ToBoard(bool organic) {
        Player().isOrganic = organic;
        Player().isFirstLogin = false;
        Player().lastReciveSignDate = DateText::Now();
        Tick(5.1);
        Click("UILogin/Bottom/BtnPlay");
        Tick(1.5);
    }
    static UIMain& Board() { return *UIManager::Instance()->uiMain; }
    static UIManager& Manager() { return *UIManager::Instance(); }
    // The board dealt anew with a pair of equal cards at the top left and no other equal neighbours.
    void SetPairAtTopLeft(int value) {
        std::string line = "board.set";
        static const int kinds[4] = {2, 4, 8, 16};
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 5; ++c) {
                const int v = (r == 0 && c < 2) ? value : kinds[(r + 2 * c) % 4] * (value == 2 ? 8 : 1);
                line += " " + std::to_string(v);
            }
        ASSERT_TRUE(Run(line).value("ok", false)) << line;
    }
    void Merge() {
        ASSERT_TRUE(Run("tapcell 0 0").value("ok", false));
        Tick(1.5);
    }
    int Played(const std::string& clip) const {
        int n = 0;
        for (const auto& p : audio->played()) n += std::filesystem::path(p.clip).stem() == clip;
        return n;
    }
    bool Sent(const std::string& event) const {
        const auto events = sdk->events();
        return std::find(events.begin(), events.end(), event) != events.end();
    }
};
