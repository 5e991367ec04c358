/*
 * Finds groups by flood fill: each unseen cell, taken row by row, starts a group that spreads to
 * equal neighbours up, down, left and right.
 */
#include "sim/BoardGroups.h"

namespace sim {

std::vector<std::vector<Cell>> PlayableGroups(const BoardValues& board) {
    std::vector<std::vector<Cell>> groups;
    std::array<std::array<bool, 5>, 5> seen{};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) {
            if (seen[r][c]) continue;
            std::vector<Cell> group{{r, c}};
            seen[r][c] = true;
            // The group is its own work queue and grows while it is walked, hence the index and
            // the copied cell: push_back may move the storage.
            for (std::size_t i = 0; i < group.size(); ++i) {
                const Cell at = group[i];
                constexpr int kSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
                for (const auto& step : kSteps) {
                    const int nr = at.row + step[0], nc = at.col + step[1];
                    if (nr < 0 || nr > 4 || nc < 0 || nc > 4 || seen[nr][nc] || board[nr][nc] != board[at.row][at.col])
                        continue;
                    // Marked when queued, not when visited, so a cell with two neighbours in the
                    // group is added once.
                    seen[nr][nc] = true;
                    group.push_back({nr, nc});
                }
            }
            if (group.size() > 1) groups.push_back(std::move(group));
        }
    return groups;
}

}  // namespace sim
