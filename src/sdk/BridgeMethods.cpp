/*
 * Finds bridge methods by name and matches argument lists against JNI signatures. Both
 * parameterDescriptor and takes rely on descriptorOf for the type of a value, so the text of a
 * call and the check of it agree, except that takes treats a null listener separately.
 */
#include "sdk/BridgeMethods.h"

#include <memory>
#include <variant>

namespace VelkraSDK {

// Names are compared exactly, case included; an unknown name gives an empty result.
std::optional<BridgeMethod> findBridgeMethod(std::string_view name) {
    for (const auto& entry : kBridgeMethods)
        if (entry.name == name) return entry.id;
    return std::nullopt;
}

std::string listenerInterface(std::string_view listener) {
    return "com.velkra.sdk.VelkraBridge$" + std::string(listener);
}

namespace {

// A void value and a null proxy carry no type and give "?", which is no JNI descriptor and so
// equals no parameter.
std::string descriptorOf(const JavaValue& value) {
    struct Descriptor {
        std::string operator()(std::monostate) const { return "?"; }
        std::string operator()(bool) const { return "Z"; }
        std::string operator()(std::int32_t) const { return "I"; }
        std::string operator()(std::int64_t) const { return "J"; }
        std::string operator()(double) const { return "D"; }
        std::string operator()(const std::string&) const { return "Ljava/lang/String;"; }
        std::string operator()(const JavaLongArray&) const { return "[J"; }
        std::string operator()(const std::shared_ptr<JavaProxy>& proxy) const {
            if (!proxy) return "?";
            std::string name = proxy->javaInterface();
            // JNI separates packages with slashes but keeps the '$' of a nested class: "a.B$C"
            // becomes "La/B$C;".
            for (char& c : name)
                if (c == '.') c = '/';
            return "L" + name + ";";
        }
    };
    return std::visit(Descriptor{}, value);
}

// The next parameter's descriptor in a signature, from `at`, which it moves past it.
std::string_view nextParameter(std::string_view signature, std::size_t& at) {
    // In "(I[J)V", starting at 1, the first call returns "I" and leaves `at` at 2; the second
    // steps over '[', returns "[J" and leaves `at` on ')'.
    const std::size_t begin = at;
    while (at < signature.size() && signature[at] == '[') ++at;
    if (at < signature.size() && signature[at] == 'L') at = signature.find(';', at);
    // An empty result means no parameter is left, or a class name lacks its ';' and find gave
    // npos.
    if (at == std::string_view::npos || at >= signature.size() || signature[at] == ')') return {};
    return signature.substr(begin, ++at - begin);
}

}  // namespace

std::string parameterDescriptor(const std::vector<JavaValue>& args) {
    std::string text = "(";
    for (const auto& arg : args) text += descriptorOf(arg);
    return text + ")";
}

bool takes(std::string_view signature, const std::vector<JavaValue>& args) {
    std::size_t at = 1;  // past '('
    for (const auto& arg : args) {
        const std::string_view parameter = nextParameter(signature, at);
        const auto* proxy = std::get_if<std::shared_ptr<JavaProxy>>(&arg);
        // A listener may be null, as a Java object may.
        const bool matches = proxy && !*proxy ? parameter.starts_with('L') : parameter == descriptorOf(arg);
        // A surplus argument fails here too, as the empty parameter it meets equals no descriptor.
        if (!matches) return false;
    }
    // Standing on ')' proves that no parameter was left without an argument; the return type is
    // not compared.
    return at < signature.size() && signature[at] == ')';
}

}  // namespace VelkraSDK
