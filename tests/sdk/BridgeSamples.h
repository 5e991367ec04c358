/*
 * Turns a JNI method signature into a matching argument list by walking its parameter letters and
 * appending one fixed sample for each, so a test can call a method knowing only its signature.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/BridgeMethods.h"

namespace bridge_samples {

using VelkraSDK::JavaValue;

// One value of each parameter of a JNI signature; a listener made by `listener` from its
// interface's name (e.g. "OnRewardListener").
inline std::vector<JavaValue> sampleArgs(std::string_view signature,
                                         const std::function<std::shared_ptr<VelkraSDK::JavaProxy>(std::string_view)>& listener) {
    std::vector<JavaValue> args;
    // Starts after the opening parenthesis and stops at the closing one, so the return type adds
    // no argument.
    for (std::size_t at = 1; at < signature.size() && signature[at] != ')'; ++at) {
        switch (signature[at]) {
            case 'Z': args.emplace_back(true); break;
            case 'I': args.emplace_back(std::int32_t(1)); break;
            case 'J': args.emplace_back(std::int64_t(1)); break;
            case 'D': args.emplace_back(1.0); break;
            // The extra step passes the element letter, which would otherwise add a second, plain
            // long.
            case '[': args.emplace_back(VelkraSDK::JavaLongArray{0, 100}), ++at; break;  // only long[] crosses
            case 'L': {
                const std::size_t end = signature.find(';', at);
                const std::string_view type = signature.substr(at + 1, end - at - 1);
                if (type == "java/lang/String")
                    args.emplace_back(std::string("{}"));
                else
                    args.emplace_back(listener(type.substr(type.rfind('$') + 1)));
                // Stops on the ';' and lets the loop's own increment reach the next parameter.
                at = end;
                break;
            }
        }
    }
    return args;
}

}  // namespace bridge_samples
