#pragma once
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

// 64-bit ids drawn from the system's random source, and their text: 16 lower-case hex digits.
inline std::uint64_t RandomId64() {
    std::random_device random;
    std::uint64_t id = 0;
    while (id == 0) id = (std::uint64_t{random()} << 32) ^ random();
    return id;
}

inline std::string Hex64(std::uint64_t v) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

// True for the text Hex64 writes.
inline bool IsHex64(const std::string& s) {
    return s.size() == 16 && s.find_first_not_of("0123456789abcdef") == std::string::npos;
}
