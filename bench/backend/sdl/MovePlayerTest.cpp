// The move stretches' player, on the whole game headless: after the first merge of seed 1 a
// prize card opens over the board; closed first, nine in ten taps play a move; left there, the
// taps land on it and the stretch fails.
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "GameScript.h"
#include "MovePlayer.h"
#include "app/GameSession.h"
#include "backend/headless/RecordingAudio.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace {

struct Case {
    const char* name;
    bool closesPanels;
    bool passes;
};

class MovePlayerTest : public ::testing::TestWithParam<Case> {};

TEST_P(MovePlayerTest, JudgesEveryTap) {
    engine::Log::setEcho(false);
    engine::Random::seed(1);
    const auto data = std::filesystem::temp_directory_path() / ("twofold-move-player-" + std::to_string(::getpid()) + GetParam().name);
    std::filesystem::remove_all(data);
    backend::RecordingAudio audio;
    engine::App game(TWOFOLD_TEST_RESOURCES, data, audio);
    {
        app::GameSession session(game, false);
        std::string why;
        for (const auto& list : {benchscript::toStartScreen(), benchscript::toBoard()})
            for (const auto& step : list) {
                game.console().execute("tick " + std::to_string(step.wait));
                ASSERT_TRUE(benchscript::run(game, step, why)) << why;
            }
        ASSERT_EQ(benchscript::boardValues(game).size(), 25u);

        // Ten seconds with a look every 0.1 s and a move due each second, as the window probe plays them.
        benchscript::MovePlayer mover(GetParam().closesPanels);
        double lastTap = -1;
        for (int look = 0; look < 100; ++look) {
            if (mover.step(game, look / 10.0 - lastTap >= 1.0)) lastTap = look / 10.0;
            game.console().execute("tick 0.1");
        }
        game.console().execute("tick 1");
        mover.finish(game);
        EXPECT_EQ(mover.verdict(10, why), GetParam().passes) << mover.counts() << ": " << why;
        if (GetParam().closesPanels) {
            EXPECT_GE(mover.panelsClosed(), 1) << mover.counts();  // the prize card after the first merge
        } else {
            EXPECT_EQ(mover.taps(), 10) << mover.counts();          // every tap went in ...
            EXPECT_LE(mover.changed(), 1) << mover.counts();        // ... and only the first one moved
            EXPECT_NE(why.find("fewer than nine in ten"), std::string::npos) << why;
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
}

INSTANTIATE_TEST_SUITE_P(Panels, MovePlayerTest,
                         ::testing::Values(Case{"ClosedFirst", true, true}, Case{"LeftOverTheBoard", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
