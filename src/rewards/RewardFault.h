#pragma once
#include <cstdlib>
#include <string_view>

// A reward paid wrong on purpose, only in a build configured with TWOFOLD_REWARD_FAULTS (the tests
// of the simulator's books): TWOFOLD_REWARD_FAULT=double pays it twice, =missing not at all,
// =wrong one short. Any other build pays the amount as it is and holds none of this.
template <class T>
T RewardFault(T amount) {
#ifdef TWOFOLD_REWARD_FAULTS
    const char* chosen = std::getenv("TWOFOLD_REWARD_FAULT");
    const std::string_view fault = chosen ? chosen : "";
    if (fault == "double") return amount * 2;
    if (fault == "missing") return 0;
    if (fault == "wrong") return amount - 1;
#endif
    return amount;
}
