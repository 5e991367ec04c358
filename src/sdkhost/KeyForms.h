#pragma once
#include <string>
#include <vector>

// Checks an initialisation configuration (JSON text) against the forms of the SDK's keys. Returns
// one readable fault per field that is missing or malformed; the faults never quote a value.
// A text that is not a JSON object gives one fault and `isObject` false.
std::vector<std::string> checkKeyForms(const std::string& configJson, bool& isObject);

// The same configuration with every non-empty value masked, for call listings.
std::string maskedConfig(const std::string& configJson);
