/*
 * Redraws a single line on standard error in place until Finish() ends it with a newline; nothing
 * is written when the bar is not shown.
 */
#include "sim/Progress.h"

#include <cstdio>
#include <string>

namespace sim {

void Progress::Update(int done) {
    if (!shown_ || total_ <= 0) return;
    constexpr int kWidth = 40;
    const double share = static_cast<double>(done) / total_;
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    // The average per finished player times those left: 10 of 40 done in 30 s leaves 90 s, printed
    // as 1:30.
    const int left = done > 0 ? static_cast<int>(elapsed / done * (total_ - done) + 0.5) : 0;
    const int filled = static_cast<int>(share * kWidth);
    const std::string bar = std::string(static_cast<std::size_t>(filled), '#') + std::string(static_cast<std::size_t>(kWidth - filled), '.');
    std::fprintf(stderr, "\r[%s] %d/%d players  %d:%02d left ", bar.c_str(), done, total_, left / 60, left % 60);
    std::fflush(stderr);
}

void Progress::Finish() {
    if (shown_) std::fputc('\n', stderr);
}

}  // namespace sim
