/*
 * Splits a command line into words, looks up the command by the first word, runs its handler and
 * wraps the result in JSON. Handlers read their arguments through number and integer, whose
 * ConsoleError travels back to execute and becomes an answer with the command's usage. Word 0 is
 * the command itself, so arguments count from 1.
 */
#include "engine/Console.h"

#include <charconv>
#include <cmath>

#include "engine/WorldLock.h"

namespace engine {

double ConsoleArgs::number(std::size_t i) const {
    if (i >= words.size()) throw ConsoleError("missing number (argument " + std::to_string(i) + ")");
    const std::string& w = words[i];
    char* end = nullptr;
    const double v = std::strtod(w.c_str(), &end);
    // The whole word must be used up, so "12x" fails; "inf", "nan" and an overflowing "1e999"
    // parse but are not finite. An empty word, which "" in quotes gives, needs its own test
    // because end then equals the word's end.
    if (w.empty() || end != w.c_str() + w.size() || !std::isfinite(v)) throw ConsoleError("not a number: " + w);
    return v;
}

int ConsoleArgs::integer(std::size_t i) const {
    if (i >= words.size()) throw ConsoleError("missing integer (argument " + std::to_string(i) + ")");
    const std::string& w = words[i];
    int v = 0;
    const auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    // from_chars takes no leading space or plus sign and reports overflow, so "+5", "1.5" and a
    // value beyond int are refused.
    if (ec != std::errc() || p != w.data() + w.size()) throw ConsoleError("not an integer: " + w);
    return v;
}

void Console::add(std::string name, std::string usage, Handler handler, bool unlocked) {
    commands_[std::move(name)] = {std::move(usage), std::move(handler), unlocked};
}

nlohmann::json Console::execute(std::string_view line) {
    ConsoleArgs args;
    args.line = std::string(line);
    while (!args.line.empty() && (args.line.back() == '\r' || args.line.back() == '\n')) args.line.pop_back();
    for (std::size_t i = 0; i < args.line.size();) {
        while (i < args.line.size() && (args.line[i] == ' ' || args.line[i] == '\t')) ++i;
        if (i >= args.line.size()) break;
        const std::size_t start = i;
        // Offset of the word as typed, opening quote included, for rest(). The line find "Scroll
        // View" x gives the words find, Scroll View and x with starts 0, 5 and 19.
        args.starts.push_back(start);
        if (args.line[i] == '"') {  // a quoted word may hold spaces ("Scroll View")
            const std::size_t close = args.line.find('"', i + 1);
            // A quote that is never closed takes the rest of the line as its word.
            const std::size_t end = close == std::string::npos ? args.line.size() : close;
            args.words.push_back(args.line.substr(i + 1, end - i - 1));
            i = close == std::string::npos ? end : close + 1;
            continue;
        }
        while (i < args.line.size() && args.line[i] != ' ' && args.line[i] != '\t') ++i;
        args.words.push_back(args.line.substr(start, i - start));
    }
    if (args.words.empty()) return {{"ok", false}, {"error", "empty command"}};
    const auto it = commands_.find(args.words[0]);
    if (it == commands_.end()) return {{"ok", false}, {"error", "unknown command: " + args.words[0]}};
    try {
        // Deferred, so that an unlocked command starts without the lock. The mutex is recursive,
        // so a handler may lock it again on this thread.
        std::unique_lock<std::recursive_mutex> lock(worldMutex(), std::defer_lock);
        if (!it->second.unlocked) lock.lock();
        nlohmann::json answer = it->second.handler(args);
        nlohmann::json out = {{"ok", true}};
        // An answer that is not an object is dropped and leaves a bare ok; an object's own "ok"
        // field would replace the one set above.
        if (answer.is_object()) out.update(answer);
        // ConsoleError is caught before std::exception, its base, so only a refused command shows
        // its usage.
        return out;
    } catch (const ConsoleError& e) {
        return {{"ok", false}, {"error", e.what()}, {"usage", it->second.usage}};
    } catch (const std::exception& e) {
        return {{"ok", false}, {"error", std::string("failed: ") + e.what()}};
    }
}

std::vector<std::pair<std::string, std::string>> Console::usages() const {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& [name, e] : commands_) out.emplace_back(name, e.usage);
    return out;
}

}  // namespace engine
