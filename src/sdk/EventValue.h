#pragma once
#include <string_view>

namespace VelkraSDK {

// Stage of a level event; sent by its name.
enum class EventValue { ENTER = 0, PASS = 1, FAIL = 2 };

constexpr std::string_view EventValueName(EventValue stage) {
    switch (stage) {
        case EventValue::ENTER: return "ENTER";
        case EventValue::PASS: return "PASS";
        case EventValue::FAIL: return "FAIL";
    }
    return "ENTER";
}

}  // namespace VelkraSDK
