#pragma once
#include <string_view>

// A text constant whose value is its own name, as the name tables (events, panels, analytics) need.
#define TWOFOLD_NAME_CONSTANT(name) static constexpr std::string_view name = #name
