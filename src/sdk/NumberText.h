#pragma once
#include <charconv>
#include <string>

#include "engine/StdCompat.h"

namespace VelkraSDK {

// The shortest text that reads back as the same double ("29.99", "30"), independent of the locale.
inline std::string numberText(double value) {
    char buffer[32];
    const auto end = compat::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

}  // namespace VelkraSDK
