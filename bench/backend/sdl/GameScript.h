#pragma once
#include <string>
#include <vector>

namespace engine {
class App;
}

// The ways the draw benchmarks and the window probe take the game to a screen, as console lines
// run after waits of game time, and the checks that they got there.
namespace benchscript {

struct Step {
    double wait;          // seconds of game time before the command
    std::string command;  // a console line; empty: only the wait
    bool optional = false;  // a screen that may not show (the sign-in on a new day)
};

// From launch past the loading bar and the notice, to the start screen.
std::vector<Step> toStartScreen();
// From the start screen through Play (and the sign-in, if it shows) to the board at rest.
std::vector<Step> toBoard();
// From the board's screen to the prize wheel open, with spins to spare.
std::vector<Step> toWheel();

// Runs one step's command; false (with why) when a step that must work failed.
bool run(engine::App& app, const Step& step, std::string& why);

// Whether the node at PATH is active in the hierarchy.
bool shown(engine::App& app, const std::string& path);
// The board's 25 values, row by row; empty when there is no board.
std::vector<int> boardValues(engine::App& app);
// Opens the panel Prefabs/UI/NAME through the panel manager; false when it did not open.
bool openPanel(engine::App& app, const std::string& name);
// The path of the button that closes the panel UIManager/NAME as a player would (the first shown
// node named btnClose below it in any case, else btnCollect, else btnRestart); empty when none.
std::string closerOf(engine::App& app, const std::string& name);
// Clicks that button; false when there is none or the click landed elsewhere.
bool closePanel(engine::App& app, const std::string& name);
// The wheel's turn in degrees; NaN when it is not open.
float wheelTurn(engine::App& app);

constexpr const char* kWheelPath = "UIManager/UITurntable/ImgInTheTurntable";
constexpr const char* kWheelStart = "UIManager/UITurntable/BtnStart";

}  // namespace benchscript
