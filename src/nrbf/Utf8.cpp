/*
 * Decodes multi-byte sequences one at a time and checks each in full, for texts in which
 * isValidUtf8 has found a byte with its high bit set.
 */
#include "nrbf/Utf8.h"

#include <cstdint>
#include <cstring>

namespace nrbf {

bool isValidUtf8Slow(std::string_view bytes) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        std::uint8_t b = *p;
        if (b < 0x80) {
            // Runs of ASCII, eight bytes at a time.
            std::uint64_t word;
            while (end - p >= 8 && (std::memcpy(&word, p, 8), (word & 0x8080808080808080ull) == 0)) p += 8;
            if (p < end && *p < 0x80) ++p;
            continue;
        }
        int extra;
        std::uint32_t lowest;
        std::uint32_t cp;
        if ((b & 0xE0) == 0xC0) {
            extra = 1, lowest = 0x80, cp = b & 0x1Fu;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2, lowest = 0x800, cp = b & 0x0Fu;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3, lowest = 0x10000, cp = b & 0x07u;
        } else {
            return false;
        }
        // Tested before the continuation bytes are read: with extra = 2, three bytes must remain,
        // so a text cut off inside a character fails here.
        if (end - p <= extra) return false;
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (p[i] & 0x3Fu);
        }
        // The form's length sets the least value it may hold: C0 80 decodes to 0, below 0x80, and
        // is refused.
        if (cp < lowest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        p += extra + 1;
    }
    return true;
}

}  // namespace nrbf
