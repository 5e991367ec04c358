/*
 * Supplies the nrbf tests with a hex decoder, two sample classes with their layouts, and the names
 * used when writing and checking streams.
 */
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "nrbf/ClassLayout.h"
#include "nrbf/Serialize.h"

namespace nrbftest {

// Skips characters that aren't hex digits, so spaces may stand anywhere, even between the two
// digits of a byte. A single digit left at the end is dropped.
inline std::vector<std::uint8_t> fromHex(std::string_view hex) {
    std::vector<std::uint8_t> out;
    // Holds the first digit of a pair, or -1 when none is waiting. For "C3" it is 12, and the byte
    // becomes 12 * 16 + 3 = 195.
    int high = -1;
    for (char c : hex) {
        int v = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (v < 0) continue;
        if (high < 0) {
            high = v;
        } else {
            out.push_back(static_cast<std::uint8_t>(high * 16 + v));
            high = -1;
        }
    }
    return out;
}

inline constexpr std::string_view kLibrary = "Twofold, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr nrbf::Names kNames{kLibrary, "System.Collections.Generic.List`1"};

// The classes of the Mono streams.
struct P {
    float coin = 0;
    std::string a;
    std::string b;
    bool f = false;
    double d = 0;
};

struct Task {
    std::int32_t id = 0;
    std::int32_t coinNum = 0;
    std::string missionDetails;
    std::int32_t state = 0;
    std::int32_t progress = 0;
    std::int32_t target = 0;
    std::int32_t type = 0;
    // Lets whole lists be compared with EXPECT_EQ.
    bool operator==(const Task&) const = default;
};

// Built once, on the first call. The field order is the order in which members are written, so
// changing it breaks the comparison with Mono's bytes.
inline const nrbf::ClassLayout<P>& pLayout() {
    static const nrbf::ClassLayout<P> layout("P", {{"coin", &P::coin}, {"a", &P::a}, {"b", &P::b}, {"f", &P::f}, {"d", &P::d}});
    return layout;
}

inline const nrbf::ClassLayout<Task>& taskLayout() {
    static const nrbf::ClassLayout<Task> layout(
        "TaskInfo", {{"id", &Task::id}, {"coinNum", &Task::coinNum}, {"missionDetails", &Task::missionDetails},
                     {"state", &Task::state}, {"progress", &Task::progress}, {"target", &Task::target}, {"type", &Task::type}});
    return layout;
}

}  // namespace nrbftest
