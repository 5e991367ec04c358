#pragma once
#include <cstddef>
#include <iosfwd>
#include <string>

namespace engine {

// The longest command line the console takes.
constexpr std::size_t kMaxConsoleLine = 1u << 20;

enum class ConsoleLine { Read, TooLong, End };

// Reads one line from `in` into `line`, without its '\n'. A line longer than `maxBytes` is read
// to its end but not kept (`line` then holds nothing), so an endless line costs no memory; End
// when the input ended before any byte of a line.
ConsoleLine readConsoleLine(std::istream& in, std::string& line, std::size_t maxBytes = kMaxConsoleLine);

}  // namespace engine
