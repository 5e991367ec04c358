/*
 * Feeds text to the console's line reader and checks each call's result until End. A line within
 * the limit is Read, a longer one is TooLong and is skipped to its newline, so the next call
 * starts on the next line. One test compares short inputs with expected lists; the other streams a
 * huge line to see how much of it is held.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "engine/ConsoleLine.h"

namespace {

using engine::ConsoleLine;

struct Read {
    ConsoleLine kind;
    std::string line;
    bool operator==(const Read&) const = default;
};

// One string is reused for all calls, so each result stores its own copy. End stops the loop and
// adds no entry.
std::vector<Read> readAll(std::istream& in, std::size_t maxBytes) {
    std::vector<Read> out;
    std::string line;
    for (ConsoleLine kind; (kind = engine::readConsoleLine(in, line, maxBytes)) != ConsoleLine::End;) out.push_back({kind, line});
    return out;
}

TEST(ConsoleLine, LinesUpToTheLimitAreReadAndLongerOnesRefusedWhole) {
    const struct {
        const char* input;
        std::vector<Read> reads;
    } cases[] = {
        {"", {}},
        {"tick 1\n\nquit\n", {{ConsoleLine::Read, "tick 1"}, {ConsoleLine::Read, ""}, {ConsoleLine::Read, "quit"}}},
        {"no end", {{ConsoleLine::Read, "no end"}}},
        {"0123456789\n", {{ConsoleLine::Read, "0123456789"}}},
        {"0123456789A\nnext\n", {{ConsoleLine::TooLong, ""}, {ConsoleLine::Read, "next"}}},
        {"0123456789ABC", {{ConsoleLine::TooLong, ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        // With a limit of 10, ten digits pass, as the newline is not counted; an eleventh
        // character refuses the line. A last line without a newline still counts, and empty input
        // gives no line.
        std::istringstream in(c.input);
        EXPECT_EQ(readAll(in, 10), c.reads);
    }
}

// An endless line streams through: only the limit's worth of it is ever held.
class Endless : public std::streambuf {
public:
    // Three equal pointers mean an empty buffer, so the first read goes to underflow.
    explicit Endless(std::size_t bytes) : left_(bytes) { setg(chunk_, chunk_, chunk_); }

protected:
    // Runs whenever the buffer is used up: hands out blocks of x until left_ is 0, then the tail
    // once, then end of file.
    int_type underflow() override {
        if (left_ == 0) {
            if (tailGiven_) return traits_type::eof();
            tailGiven_ = true;
            setg(tail_.data(), tail_.data(), tail_.data() + tail_.size());
            return traits_type::to_int_type(*gptr());
        }
        const std::size_t n = std::min(left_, sizeof chunk_);
        std::fill_n(chunk_, n, 'x');
        left_ -= n;
        setg(chunk_, chunk_, chunk_ + n);
        return traits_type::to_int_type(*gptr());
    }

private:
    std::size_t left_;
    char chunk_[4096];
    std::string tail_ = "\nquit\n";
    bool tailGiven_ = false;
};

TEST(ConsoleLine, AnEndlessLineIsNotHeld) {
    // 64 MiB, which is 16384 blocks of 4096.
    Endless source(64u << 20);
    std::istream in(&source);
    std::string line;
    EXPECT_EQ(engine::readConsoleLine(in, line), ConsoleLine::TooLong);
    // Checks the capacity, not the size: a string that had grown and then been cleared would still
    // show it.
    EXPECT_LE(line.capacity(), engine::kMaxConsoleLine);
    EXPECT_EQ(engine::readConsoleLine(in, line), ConsoleLine::Read);
    EXPECT_EQ(line, "quit");
    EXPECT_EQ(engine::readConsoleLine(in, line), ConsoleLine::End);
}

}  // namespace
