// libFuzzer target for the gear list the SDK delivers: the input is the JSON text of the SDK's
// answer, handed to the listener as the Java side calls it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "sdk/VelkraListeners.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::size_t gears = 0;
    auto listener = std::make_shared<VelkraSDK::GetGoldCashOutListener>(
        [&](const std::vector<CashOutData>& list) { gears = list.size(); });
    const std::string json(reinterpret_cast<const char*>(data), size);
    listener->invoke("onResult", {VelkraSDK::JavaValue(json)});
    engine::Log::clear();
    return static_cast<int>(gears & 0);
}
