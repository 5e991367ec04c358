#include "MovePlayer.h"

#include "GameScript.h"
#include "engine/App.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/WorldLock.h"
#include "frame/UIManager.h"
#include "game/ItemCard.h"
#include "game/UIMain.h"

namespace benchscript {
namespace {

// A deal with a merge in it, for a board that has none left (between moves only).
constexpr const char* kMergeableDeal = "board.set 2 2 4 4 8 2 2 4 4 8 16 16 32 32 8 2 4 8 16 32 2 4 8 16 32";

bool boardAtRest() {
    engine::WorldLock lock(engine::worldMutex());
    const UIManager* manager = UIManager::Instance();
    return manager && manager->uiMain && manager->uiMain->IsBoardWhole();
}

// The first card with an equal neighbour, row-major; -1 when there is none.
int mergeableCell(const std::vector<int>& b) {
    for (int i = 0; i < 25; ++i) {
        const int r = i / 5, c = i % 5;
        if ((c < 4 && b[i + 1] == b[i]) || (r < 4 && b[i + 5] == b[i])) return i;
    }
    return -1;
}

// What a tap at the centre of the card in cell `at` would land on, when not the card: the name
// of the panel in front of it ("UIMain" for the board's own, the bonus ship flying over it), or
// "?" for something outside the panels (an advertisement). Empty when the card is in the clear.
std::string inTheWay(engine::App& app, int at) {
    engine::WorldLock lock(engine::worldMutex());
    const UIMain* board = UIManager::Instance()->uiMain;
    const ItemCard* card = board->arrayItemCard[at / 5][at % 5];
    if (!card) return "?";
    engine::Scene& scene = app.scene();
    const engine::Node* front = scene.input().raycastFirstWorld(scene.canvasToWorld(scene.canvasCentreOf(*card->node())));
    const engine::Node* manager = scene.find("UIManager");
    for (const engine::Node* n = front; n; n = n->parent()) {
        if (n == card->node()) return {};
        if (n->parent() == manager) return n->name();
    }
    return "?";
}

}  // namespace

bool MovePlayer::step(engine::App& app, bool tapDue) {
    if (!boardAtRest()) return false;
    const std::vector<int> board = boardValues(app);
    if (board.size() != 25) return false;
    // Judged only once the next tap is due: a move may take a frame or two to set off.
    if (!tapDue) return false;
    if (!before_.empty()) judge(board);
    const int cell = mergeableCell(board);
    if (cell < 0) {
        deals_ += app.console().execute(kMergeableDeal).value("ok", false);
        return false;
    }
    if (closesPanels_) {
        const std::string panel = inTheWay(app, cell);
        if (!panel.empty()) {
            // A panel already closed is let go; one without a way out, the ship and an
            // advertisement pass by themselves.
            if (panel != closing_ && panel != "UIMain" && panel != "?" && closePanel(app, panel)) {
                closing_ = panel;
                ++closed_;
            }
            return false;
        }
        closing_.clear();
    }
    const auto answer = app.console().execute("tapcell " + std::to_string(cell / 5) + " " + std::to_string(cell % 5));
    if (!answer.value("ok", false)) return false;
    before_ = board;
    ++taps_;
    return true;
}

void MovePlayer::finish(engine::App& app) {
    if (before_.empty() || !boardAtRest()) return;
    const std::vector<int> board = boardValues(app);
    if (board.size() == 25) judge(board);
}

void MovePlayer::judge(const std::vector<int>& now) {
    ++judged_;
    changed_ += now != before_;
    before_.clear();
}

bool MovePlayer::verdict(int expected, std::string& why) const {
    if (taps_ * 2 < expected) why = "only " + std::to_string(taps_) + " of " + std::to_string(expected) + " taps were played (" + counts() + ")";
    else if (judged_ == 0 || changed_ * 10 < judged_ * 9) why = "fewer than nine in ten taps changed the board (" + counts() + ")";
    else return true;
    return false;
}

std::string MovePlayer::counts() const {
    return "taps " + std::to_string(taps_) + " (judged " + std::to_string(judged_) + "), changed the board " + std::to_string(changed_) +
           ", panels closed first " + std::to_string(closed_) + ", deals " + std::to_string(deals_);
}

}  // namespace benchscript
