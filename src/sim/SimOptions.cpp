/*
 * Turns the command line into a SimOptions value or an error text. ParseSimOptions walks the
 * arguments once from left to right; two small lambdas fetch an option's value and word a
 * complaint, and numbers pass through Whole before they are stored. The first fault ends the
 * parse, so a caller gets either a full set of options or a message.
 */
#include "sim/SimOptions.h"

#include <charconv>
#include <string_view>

namespace sim {
namespace {

// The text has to be a number from end to end and within min and max. On failure `out` keeps its
// old value, which is how an option holds on to its default.
template <class T>
bool Whole(std::string_view text, T min, T max, T& out) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use: "12x" gives 12 with `end` short of the
    // text's end. Empty text and a number too large for T come back in `ec`.
    if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max) return false;
    out = value;
    return true;
}

}  // namespace

const char* SimUsage() {
    return "usage: twofold-sim [--players N] [--days D] [--seed S] [--out DIR] [--model FILE] [--shard K/N]\n"
           "                  [--jobs J] [--scratch DIR] [--keep-data] [--start-from DIR] [--quiet]\n"
           "                  [--resources DIR]\n"
           "       twofold-sim --replay PLAYER_SEED [--days D] [--out DIR] [--model FILE] [--resources DIR]\n"
           "                  [--start-from DIR] [--keep-data] [--trace]\n"
           "       twofold-sim merge --out DIR SHARD_DIR...\n"
           "Defaults: 1000 players, 30 days, seed 1, out sim-out, the model of docs/simulator.md.\n";
}

std::optional<SimOptions> ParseSimOptions(int argc, char** argv, std::string& error) {
    SimOptions o;
    int i = 1;
    // Only the first argument can be the merge command; after ordinary options the same word is an
    // unknown option.
    const bool merging = argc > 1 && std::string_view(argv[1]) == "merge";
    if (merging) ++i;
    for (; i < argc; ++i) {
        const std::string_view a = argv[i];
        const auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs a value";
                return std::nullopt;
            }
            // Advancing the loop's own index keeps the value from being read as the next option.
            return std::string_view(argv[++i]);
        };
        const auto bad = [&](const char* what) {
            error = std::string(a) + " needs " + what;
            return std::nullopt;
        };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--keep-data") {
            o.keepData = true;
        } else if (a == "--quiet") {
            o.quiet = true;
        } else if (a == "--trace") {
            o.trace = true;
        } else if (a == "--out" || a == "--model" || a == "--scratch" || a == "--resources" || a == "--start-from") {
            const auto v = value();
            if (!v) return std::nullopt;
            (a == "--out"       ? o.out
             : a == "--model"   ? o.model
             : a == "--scratch" ? o.scratch
             : a == "--resources" ? o.resources
                                  : o.startFrom) = std::string(*v);
        } else if (a == "--players" || a == "--days" || a == "--jobs") {
            const auto v = value();
            if (!v) return std::nullopt;
            int& target = a == "--players" ? o.players : a == "--days" ? o.days : o.jobs;
            if (!Whole(*v, a == "--jobs" ? 1 : 1, 10'000'000, target)) return bad("a whole number from 1 to 10000000");
        } else if (a == "--seed" || a == "--replay") {
            const auto v = value();
            if (!v) return std::nullopt;
            std::uint64_t seed = 0;
            // The type is spelled out because 0 and UINT64_MAX would deduce different types for T.
            if (!Whole<std::uint64_t>(*v, 0, UINT64_MAX, seed)) return bad("a whole number from 0 to 2^64-1");
            if (a == "--seed") o.seed = seed;
            else o.replay = seed;
        } else if (a == "--shard") {
            const auto v = value();
            if (!v) return std::nullopt;
            const auto slash = v->find('/');
            // "2/4" gives shard 2 of 4, "5/4" fails the last test, and "3/" fails because Whole
            // refuses the empty part after the slash.
            if (slash == std::string_view::npos || !Whole(v->substr(0, slash), 1, 100000, o.shard) ||
                !Whole(v->substr(slash + 1), 1, 100000, o.shards) || o.shard > o.shards)
                return bad("K/N with 1 <= K <= N");
        } else if (merging && !a.empty() && a[0] != '-') {
            // Words without a leading dash are folders, kept in the order given.
            o.merge.emplace_back(std::string(a));
        } else {
            error = "unknown option " + std::string(a);
            return std::nullopt;
        }
    }
    if (merging && o.merge.empty()) {
        error = "merge needs the shard folders to merge";
        return std::nullopt;
    }
    return o;
}

}  // namespace sim
