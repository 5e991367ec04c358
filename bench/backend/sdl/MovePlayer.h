#pragma once
#include <string>
#include <vector>

namespace engine {
class App;
}

namespace benchscript {

// Moves played as a player plays them, for the stretches that measure moves. A tap goes in only
// when the board is at rest and nothing lies in front of the card: a panel that opened over the
// board (the prize card after a merge) is first closed by its own button, as a player closes it,
// and counted. Each tap is judged when the board next rests and a tap is due: did it change the
// board? With `closesPanels` false the taps go in whatever lies in front (how a panel left over
// the board looks to the verdict).
class MovePlayer {
public:
    explicit MovePlayer(bool closesPanels = true) : closesPanels_(closesPanels) {}

    // One look at the game between frames; when `tapDue`, a move is played if the board is at
    // rest and clear. True when a move was tapped (the caller's cadence restarts from it).
    bool step(engine::App& app, bool tapDue);
    // Judges the last tap, once the stretch is over and the board has had time to rest.
    void finish(engine::App& app);
    // False, with why, when fewer than nine in ten judged taps changed the board, or when fewer
    // than half of the `expected` taps were played.
    bool verdict(int expected, std::string& why) const;
    // "taps 10 (judged 10), changed the board 10, panels closed first 1, deals 0"
    std::string counts() const;

    int taps() const { return taps_; }
    int changed() const { return changed_; }
    int panelsClosed() const { return closed_; }

private:
    void judge(const std::vector<int>& now);

    bool closesPanels_;
    int taps_ = 0, judged_ = 0, changed_ = 0, closed_ = 0, deals_ = 0;
    std::vector<int> before_;  // the board before the tap not judged yet
    std::string closing_;      // the panel closed last, while it goes
};

}  // namespace benchscript
