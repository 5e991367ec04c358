/*
 * Lists the chunks of a WAVE file held in memory, handing each one to a visitor.
 */
#include "engine/RiffWave.h"

#include <algorithm>

namespace engine {

std::uint32_t readLe32(std::string_view bytes, std::size_t at) {
    std::uint32_t v = 0;
    // The cast to unsigned keeps a byte of 0x80 or more from being sign-extended over the others.
    for (int i = 3; i >= 0; --i) v = v << 8 | std::uint8_t(bytes[at + std::size_t(i)]);
    return v;
}

bool walkWaveChunks(std::string_view bytes, const std::function<bool(const RiffChunk&)>& visit) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") return false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        RiffChunk c{bytes.substr(at, 4), at, readLe32(bytes, at + 4), 0};
        c.held = std::min<std::uint32_t>(c.declared, std::uint32_t(std::min<std::size_t>(bytes.size() - at - 8, UINT32_MAX)));
        if (!visit(c)) break;
        // Odd chunks carry a pad byte: 5 bytes held at 12 put the next header at 12 + 8 + 5 + 1 =
        // 26.
        at += 8 + std::size_t(c.held) + (c.held & 1);
    }
    return true;
}

}  // namespace engine
