#pragma once
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The process-wide log. Any thread may write; lines are kept for readers (tests, the console's
// `log` command) and optionally echoed to standard error.
class Log {
public:
    static void info(std::string_view text) { write(LogLevel::Info, text); }
    static void warning(std::string_view text) { write(LogLevel::Warning, text); }
    static void error(std::string_view text) { write(LogLevel::Error, text); }
    static void write(LogLevel level, std::string_view text);

    // Lines written since the previous call.
    static std::vector<LogLine> takeNew();
    // Every line still kept (the newest `kKept`), oldest first.
    static std::vector<LogLine> all();
    static bool contains(std::string_view fragment);
    static void clear();
    static void setEcho(bool echo);

    static constexpr std::size_t kKept = 20000;
};

const char* toString(LogLevel level);

}  // namespace engine
