/*
 * Keeps log lines in one process-wide deque behind a mutex, with a count of how many at its end
 * are unread. Writers append and trim the oldest; readers get copies, so nothing they hold changes
 * after the lock is released.
 */
#include "engine/Log.h"

#include <cstdio>
#include <deque>

namespace engine {
namespace {
struct LogState {
    std::mutex mutex;
    std::deque<LogLine> lines;
    std::size_t unread = 0;
    bool echo = false;
};
LogState& state() {
    // Built on first use, so logging also works from static initialisers.
    static LogState s;
    return s;
}
}  // namespace

const char* toString(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::write(LogLevel level, std::string_view text) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.lines.push_back({level, std::string(text)});
    if (s.lines.size() > kKept) s.lines.pop_front();
    // Capped at the lines kept, so takeNew() cannot step back past the start of the deque when
    // unread lines were trimmed.
    s.unread = std::min(s.unread + 1, s.lines.size());
    // The length is passed because a string_view need not end in a null.
    if (s.echo) std::fprintf(stderr, "[%s] %.*s\n", toString(level), int(text.size()), text.data());
}

std::vector<LogLine> Log::takeNew() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    std::vector<LogLine> out(s.lines.end() - long(s.unread), s.lines.end());
    s.unread = 0;
    return out;
}

std::vector<LogLine> Log::all() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return {s.lines.begin(), s.lines.end()};
}

bool Log::contains(std::string_view fragment) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    for (const auto& l : s.lines)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

void Log::clear() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.lines.clear();
    s.unread = 0;
}

void Log::setEcho(bool echo) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

}  // namespace engine
