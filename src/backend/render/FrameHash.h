#pragma once
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace backend {

// A 64-bit FNV-1a hash of what a frame would draw, fed value by value; two frames with the same
// hash are taken to look the same.
class FrameHash {
public:
    void bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ p[i]) * 0x100000001b3ull;
    }
    template <typename T>
    void add(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        bytes(&v, sizeof v);
    }
    void add(std::string_view s) {
        add(s.size());
        bytes(s.data(), s.size());
    }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 0xcbf29ce484222325ull;
};

}  // namespace backend
