#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// The words of one command line; a word in double quotes may hold spaces (a path through "Scroll
// View"). rest(i) is the line from word i on, as typed (texts with spaces).
struct ConsoleArgs {
    std::vector<std::string> words;
    std::string line;
    std::vector<std::size_t> starts;

    std::size_t size() const { return words.size(); }
    const std::string& operator[](std::size_t i) const { return words.at(i); }
    std::string rest(std::size_t from) const { return from < starts.size() ? line.substr(starts[from]) : std::string(); }
    // Throws ConsoleError with a clear reason when the word is missing or not a number.
    double number(std::size_t i) const;
    int integer(std::size_t i) const;
};

// A command that cannot be carried out; the console answers {"ok":false,"error":what()}.
struct ConsoleError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A line-based command interpreter for QA and tests: one command a line, one JSON answer each.
// Every layer adds its own commands; handlers return the answer's fields (without "ok").
class Console {
public:
    using Handler = std::function<nlohmann::json(const ConsoleArgs&)>;

    // A command runs under the world lock unless `unlocked` (it then takes the lock itself, as a
    // command that runs many frames must, so other threads' callbacks can land between them).
    void add(std::string name, std::string usage, Handler handler, bool unlocked = false);
    // Runs one line; never throws.
    nlohmann::json execute(std::string_view line);
    std::vector<std::pair<std::string, std::string>> usages() const;

private:
    struct Entry {
        std::string usage;
        Handler handler;
        bool unlocked = false;
    };
    std::map<std::string, Entry, std::less<>> commands_;
};

}  // namespace engine
