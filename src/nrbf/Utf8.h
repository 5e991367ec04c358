#pragma once
#include <cstdint>
#include <cstring>
#include <string_view>

namespace nrbf {

bool isValidUtf8Slow(std::string_view bytes);

// True when the bytes are well-formed UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
inline bool isValidUtf8(std::string_view bytes) {
    // Most texts are ASCII: test whole words, the last one overlapping the one before.
    const char* p = bytes.data();
    std::size_t n = bytes.size();
    std::uint64_t high = 0;
    if (n >= 8) {
        std::uint64_t w;
        for (std::size_t i = 0; i + 8 <= n; i += 8) {
            std::memcpy(&w, p + i, 8);
            high |= w;
        }
        std::memcpy(&w, p + n - 8, 8);
        high |= w;
    } else {
        for (std::size_t i = 0; i < n; ++i) high |= static_cast<unsigned char>(p[i]);
    }
    return (high & 0x8080808080808080ull) == 0 || isValidUtf8Slow(bytes);
}

}  // namespace nrbf
