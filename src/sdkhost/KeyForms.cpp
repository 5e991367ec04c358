/*
 * Checks a JSON configuration against a table of key lengths and character sets, and separately
 * makes a printable copy with its values hidden. checkKeyForms() walks the table, so faults come
 * in table order and fields outside it are ignored. maskedConfig() walks the configuration itself,
 * so it hides those fields as well.
 */
#include "sdkhost/KeyForms.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

namespace {

enum class Chars { LowerAlnum, LowerHex, KeyChars };

struct KeyForm {
    const char* field;
    std::size_t length;
    Chars chars;
    const char* description;
};

// The description goes into the fault text as it stands, so it has to be changed together with the
// length and character set.
constexpr KeyForm kForms[] = {
    {"adjust_token", 12, Chars::LowerAlnum, "12 lower-case letters and digits"},
    {"event_adv_token", 6, Chars::LowerAlnum, "6 lower-case letters and digits"},
    {"event_active_token", 6, Chars::LowerAlnum, "6 lower-case letters and digits"},
    {"appkey", 86, Chars::KeyChars, "86 letters, digits, '-' and '_'"},
    {"rewordvideo", 16, Chars::LowerHex, "16 lower-case hexadecimal digits"},
    {"interstitial", 16, Chars::LowerHex, "16 lower-case hexadecimal digits"},
    {"tapjoy_sdkkey", 60, Chars::KeyChars, "60 letters, digits, '-' and '_'"},
    {"ironsource_appkey", 8, Chars::LowerHex, "8 lower-case hexadecimal digits"},
};

// Takes an unsigned char because the std::isalnum family is undefined for negative values, which a
// plain char can hold for a non-ASCII byte.
bool fits(unsigned char c, Chars chars) {
    switch (chars) {
        case Chars::LowerAlnum: return std::islower(c) || std::isdigit(c);
        case Chars::LowerHex: return std::isdigit(c) || (c >= 'a' && c <= 'f');
        case Chars::KeyChars: return std::isalnum(c) || c == '-' || c == '_';
    }
    return false;
}

}  // namespace

std::vector<std::string> checkKeyForms(const std::string& configJson, bool& isObject) {
    const auto config = nlohmann::json::parse(configJson, nullptr, /*allow_exceptions=*/false);
    isObject = config.is_object();
    if (!isObject) return {"the configuration is not a JSON object"};
    std::vector<std::string> faults;
    for (const auto& form : kForms) {
        const auto it = config.find(form.field);
        // A value of another type counts as missing. An empty string does not: it fails the length
        // test and is reported as malformed.
        if (it == config.end() || !it->is_string()) {
            faults.push_back(std::string(form.field) + " is missing");
            continue;
        }
        const auto& value = it->get_ref<const std::string&>();
        const bool ok = value.size() == form.length &&
                        std::all_of(value.begin(), value.end(), [&](char c) { return fits(c, form.chars); });
        if (!ok) faults.push_back(std::string(form.field) + " should be " + form.description);
    }
    return faults;
}

std::string maskedConfig(const std::string& configJson) {
    auto config = nlohmann::ordered_json::parse(configJson, nullptr, /*allow_exceptions=*/false);
    if (!config.is_object()) return "\"<not a JSON object>\"";
    // The whole value is replaced whatever its type, nested content included:
    // {"a":"x","b":"","c":{"d":1}} becomes {"a":"***","b":"","c":"***"}.
    for (auto& [key, value] : config.items())
        if (!(value.is_string() && value.get_ref<const std::string&>().empty())) value = "***";
    return config.dump();
}
