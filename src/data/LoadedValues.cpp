/*
 * Walks the fields of a loaded player record through the same layout the file is read with, and
 * pulls numbers back into range. A field added to that layout is therefore covered without a
 * change here.
 */
#include "data/LoadedValues.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>

#include "data/SaveFormat.h"
#include "engine/Log.h"

namespace {

// Far above anything a player earns, far enough below 2^31 that a session's gains cannot reach it.
constexpr double kLimit = 1e9;

// Returns true only when it changed the value, which is what triggers the log line: 2000000000
// becomes 1000000000 and is logged, 500 stays silent.
template <class V>
bool saturate(V& value) {
    if constexpr (std::is_same_v<V, std::int32_t>) {
        const auto bounded = static_cast<std::int32_t>(std::clamp<double>(value, -kLimit, kLimit));
        if (bounded == value) return false;
        value = bounded;
        return true;
    } else if constexpr (std::is_floating_point_v<V>) {
        // Finiteness is tested first because clamping would let NaN through and turn infinity into
        // the limit.
        const V bounded = std::isfinite(value) ? static_cast<V>(std::clamp<double>(value, -kLimit, kLimit)) : V(0);
        if (bounded == value) return false;
        value = bounded;
        return true;
    } else {
        // Bools end here unchanged.
        return false;
    }
}

}  // namespace

void SaturateLoadedValues(PlayerData& player) {
    for (const auto& field : SaveFormat::PlayerDataLayout().fields()) {
        std::visit(
            [&](auto pointer) {
                auto& value = player.*pointer;
                if constexpr (!std::is_same_v<std::decay_t<decltype(value)>, std::string>) {
                    if (saturate(value)) {
                        engine::Log::warning("PlayerData: " + std::string(field.name) + " was out of range; read as " +
                                             std::to_string(value));
                    }
                }
            },
            field.pointer);
    }
}
