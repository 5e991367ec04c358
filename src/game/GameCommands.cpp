/*
 * Adds console commands that read the board, fill it and tap a cell. They reach it through the
 * manager's uiMain, and a wrong argument or a board that cannot take the command ends in a
 * ConsoleError. A tap goes through the scene's input like a player's, so its report shows what was
 * really hit.
 */
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/Console.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "frame/UIManager.h"
#include "game/GameLayer.h"
#include "game/ItemCard.h"
#include "game/UIMain.h"

namespace {

// Throws instead of returning null, so the commands can use the result unchecked.
UIMain& board() {
    UIManager* manager = UIManager::Instance();
    if (!manager || !manager->uiMain) throw engine::ConsoleError("there is no board yet (open UIMain)");
    return *manager->uiMain;
}

// A power of two has a single bit set, so v & (v - 1) is 0: 8 & 7 gives 0, while 6 & 5 gives 4 and
// is refused. The upper limit, 1 << 30, is the largest power of two an int holds, which keeps the
// later narrowing exact.
bool isCardValue(long long v) { return v >= 2 && v <= (1 << 30) && (v & (v - 1)) == 0; }

nlohmann::json hitReport(const engine::HitReport& r, const engine::Node& target) {
    bool reached = false;
    // Climbs from the target to the root, because the handler may be the target or one of its
    // ancestors. Without a handler it stays false.
    for (const engine::Node* n = &target; n && !reached; n = n->parent()) reached = n == r.handler;
    return {{"hit", r.hit ? nlohmann::json(r.hit->path()) : nlohmann::json(nullptr)},
            {"handler", r.handler ? nlohmann::json(r.handler->path()) : nlohmann::json(nullptr)},
            {"clicked", r.clicked},
            {"onTarget", reached}};
}

}  // namespace

void registerGameCommands(engine::Console& console, engine::App& app) {
    console.add("board", "board", [](const engine::ConsoleArgs&) {
        const UIMain& b = board();
        auto rows = nlohmann::json::array();
        for (const auto& row : b.arrayItemCard) {
            auto cells = nlohmann::json::array();
            for (const ItemCard* card : row)
                cells.push_back(card ? nlohmann::json{{"size", card->ci->size}, {"type", card->ci->ItemCardType}}
                                     : nlohmann::json(nullptr));
            rows.push_back(cells);
        }
        return nlohmann::json{{"board", rows}};
    });
    console.add("board.set", "board.set V1 ... V25 (row-major, row 0 at the top)", [](const engine::ConsoleArgs& a) {
        constexpr std::size_t cells = UIMain::RowCount * UIMain::ColCount;
        // Argument 0 is the command's own name, so 25 values make a size of 26 and the loop counts
        // from 1.
        if (a.size() != cells + 1) throw engine::ConsoleError("board.set needs 25 values");
        std::vector<int> values;
        for (std::size_t i = 1; i <= cells; ++i) {
            const double v = a.number(i);
            // The comparison with the truncated value refuses fractions: 2.5 becomes 2 and
            // differs.
            if (v != static_cast<long long>(v) || !isCardValue(static_cast<long long>(v)))
                throw engine::ConsoleError("value " + a[i] + " is not a card value (a power of two from 2)");
            values.push_back(static_cast<int>(v));
        }
        // Reached only when all the values have passed, so a bad one leaves the board untouched.
        if (!board().SetBoardValues(values)) throw engine::ConsoleError("the board is busy (a deal, a move or cut mode)");
        return nlohmann::json::object();
    });
    console.add("tapcell", "tapcell ROW COL", [&app](const engine::ConsoleArgs& a) {
        const int row = a.integer(1), col = a.integer(2);
        if (row < 0 || row >= UIMain::RowCount || col < 0 || col >= UIMain::ColCount)
            throw engine::ConsoleError("ROW and COL go from 0 to 4");
        const ItemCard* card = board().arrayItemCard[row][col];
        if (!card) throw engine::ConsoleError("the cell is empty");
        const engine::Node& n = *card->node();
        const engine::Vec2 at = app.scene().canvasCentreOf(n);
        app.scene().input().pointerDown(0, at);
        // Pressed and released at the same point; if something covers the card, onTarget comes out
        // false.
        return hitReport(app.scene().input().pointerUp(0, at), n);
    });
}
