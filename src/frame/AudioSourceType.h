/*
 * Lists the sound effects and turns each one into the text that AudioController uses for both its
 * clip path and its log line.
 */
#pragma once
#include <string_view>

// The sound effects; each one's clip is "Sound/" followed by its name.
enum class AudioSourceType {
    CombineFailSound = 0,
    CombineSucceedSound = 1,
    PutInSound = 2,
    CutOrDeleteSound = 3,
    UniversalButtonSound = 4,
    RotarySound = 5,
    GetCoinSound = 6,
    GetPaypalSound = 7,
};

constexpr std::string_view AudioSourceTypeName(AudioSourceType type) {
    // With no default case, compilers can warn when a new enumerator has no name here.
    switch (type) {
        case AudioSourceType::CombineFailSound: return "CombineFailSound";
        case AudioSourceType::CombineSucceedSound: return "CombineSucceedSound";
        case AudioSourceType::PutInSound: return "PutInSound";
        case AudioSourceType::CutOrDeleteSound: return "CutOrDeleteSound";
        case AudioSourceType::UniversalButtonSound: return "UniversalButtonSound";
        case AudioSourceType::RotarySound: return "RotarySound";
        case AudioSourceType::GetCoinSound: return "GetCoinSound";
        case AudioSourceType::GetPaypalSound: return "GetPaypalSound";
    }
    // Reached only by a value outside the enumerators, such as a cast integer; the clip path would
    // then be just "Sound/".
    return "";
}
