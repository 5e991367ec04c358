#pragma once
#include <array>
#include <vector>

namespace sim {

// The board as values, row 0 (top) first.
using BoardValues = std::array<std::array<int, 5>, 5>;

struct Cell {
    int row = 0, col = 0;
};

// The groups of equal cards joined side by side, as a tap would merge them; only groups of two or
// more cards, each listed once, in row-major order of their first cell.
std::vector<std::vector<Cell>> PlayableGroups(const BoardValues& board);

}  // namespace sim
