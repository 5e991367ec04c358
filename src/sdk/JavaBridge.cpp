/*
 * Renders a bridge value as text by visiting the variant, keeping values of different types
 * distinguishable: 5 as a 32-bit integer reads "5", as a 64-bit one "5L".
 */
#include "sdk/JavaBridge.h"

#include <nlohmann/json.hpp>

#include "sdk/NumberText.h"

namespace VelkraSDK {

std::string describe(const JavaValue& value) {
    struct Describe {
        std::string operator()(std::monostate) const { return "void"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(std::int32_t i) const { return std::to_string(i); }
        std::string operator()(std::int64_t i) const { return std::to_string(i) + "L"; }
        std::string operator()(double d) const { return numberText(d); }
        // JSON quoting escapes quotes and line breaks, and keeps the string "true" apart from the
        // boolean.
        std::string operator()(const std::string& s) const { return nlohmann::json(s).dump(); }
        std::string operator()(const JavaLongArray& a) const {
            std::string out = "[";
            // The separator precedes every element but the first: 0 and 40 give "[0, 40]", an
            // empty array "[]".
            for (std::size_t i = 0; i < a.size(); ++i) out += (i ? ", " : "") + std::to_string(a[i]);
            return out + "]";
        }
        std::string operator()(const std::shared_ptr<JavaProxy>& p) const {
            return p ? "<" + p->javaInterface() + ">" : "null";
        }
    };
    return std::visit(Describe{}, value);
}

}  // namespace VelkraSDK
