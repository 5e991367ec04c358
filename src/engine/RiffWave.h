#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace engine {

// One chunk of a RIFF WAVE file: its four-letter id, where its header starts, the length its header
// declares and how much of that the bytes hold.
struct RiffChunk {
    std::string_view id;
    std::size_t at = 0;
    std::uint32_t declared = 0, held = 0;
};

// A little-endian 32-bit number at `at` (four bytes must be there).
std::uint32_t readLe32(std::string_view bytes, std::size_t at);

// Walks the chunks of a RIFF WAVE file in order, each step by the length the bytes hold (a
// truncated or lying header never reads past them), while visit returns true. False when the
// bytes are not a RIFF WAVE file.
bool walkWaveChunks(std::string_view bytes, const std::function<bool(const RiffChunk&)>& visit);

}  // namespace engine
