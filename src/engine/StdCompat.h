#pragma once
// The C++20 library pieces that the browser build's libc++ 13 lacks (coroutines outside
// experimental, bit_cast, floating-point to_chars and from_chars), under one name for every build:
// the standard library's own where it has them (g++ 12), portable stand-ins otherwise.
#include <charconv>
#include <cstring>
#include <type_traits>

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
#endif
#if __has_include(<bit>)
#include <bit>
#endif

namespace compat {

#if __has_include(<coroutine>)
using std::coroutine_handle;
using std::suspend_always;
#else
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
#endif

#if defined(__cpp_lib_bit_cast)
using std::bit_cast;
#else
template <class To, class From>
    requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>)
To bit_cast(const From& from) noexcept {
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}
#endif

// Floating-point text in the C locale with the standard's rules: the shortest text that reads back
// as the same value (fixed or scientific, whichever is shorter, fixed on a tie; or in the one
// format asked for, fixed or scientific), and reading that takes no leading blanks, '+' or
// hexadecimal. Always built, so that they are tested against the standard library's on the desktop.
namespace portable {
std::to_chars_result to_chars(char* first, char* last, double value);
std::to_chars_result to_chars(char* first, char* last, double value, std::chars_format format);
std::to_chars_result to_chars(char* first, char* last, float value);
std::to_chars_result to_chars(char* first, char* last, float value, std::chars_format format);
std::from_chars_result from_chars(const char* first, const char* last, double& value);
std::from_chars_result from_chars(const char* first, const char* last, float& value);
}  // namespace portable

using std::from_chars;
using std::to_chars;
#if !defined(__cpp_lib_to_chars)
using portable::from_chars;
using portable::to_chars;
#endif

}  // namespace compat
