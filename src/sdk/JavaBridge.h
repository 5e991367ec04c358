#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace VelkraSDK {

class JavaProxy;

using JavaLongArray = std::vector<std::int64_t>;

// A value crossing to or from Java: nothing (a void result), a boolean, an int, a long, a double, a
// string, a long[] or a listener proxy.
using JavaValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, double, std::string, JavaLongArray,
                               std::shared_ptr<JavaProxy>>;

// Readable form of a value, for logs and the console ("1", "\"LEVEL\"", "[100, 200]", "<...$OnRewardListener>").
std::string describe(const JavaValue& value);

// True when the arguments are exactly of the given types, in order; then it fills them.
template <class... T>
bool readJavaArgs(const std::vector<JavaValue>& args, T&... out) {
    if (args.size() != sizeof...(T)) return false;
    std::size_t i = 0;
    const auto read = [&](auto& target) {
        const auto* value = std::get_if<std::remove_reference_t<decltype(target)>>(&args[i++]);
        if (value) target = *value;
        return value != nullptr;
    };
    return (read(out) && ...);
}

// An object that implements a Java interface on the game's side. The Java side calls the interface's
// methods by name; the proxy receives them with the arguments converted, on the caller's thread.
class JavaProxy {
public:
    explicit JavaProxy(std::string javaInterface) : javaInterface_(std::move(javaInterface)) {}
    virtual ~JavaProxy() = default;
    JavaProxy(const JavaProxy&) = delete;
    JavaProxy& operator=(const JavaProxy&) = delete;

    // The fully qualified interface name, nested interfaces with '$'.
    const std::string& javaInterface() const { return javaInterface_; }
    virtual void invoke(std::string_view method, const std::vector<JavaValue>& args) = 0;

private:
    std::string javaInterface_;
};

// Calls static methods of Java classes. On Android a JNI implementation sits behind it; on the
// desktop the SDK stand-in does. Implementations take calls from any thread.
class JavaBridge {
public:
    virtual ~JavaBridge() = default;
    virtual JavaValue callStatic(std::string_view javaClass, std::string_view method, std::vector<JavaValue> args) = 0;
};

}  // namespace VelkraSDK
