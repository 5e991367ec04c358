#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "nrbf/Writer.h"

namespace nrbf {

// A field of a plain record and the stream type it maps to: bool Boolean, int32 Int32,
// float Single, double Double, std::string String.
template <class T>
using FieldPointer = std::variant<bool T::*, std::int32_t T::*, float T::*, double T::*, std::string T::*>;

template <class T>
struct Field {
    std::string_view name;
    FieldPointer<T> pointer;
};

template <class M>
constexpr MemberSpec memberSpecOf(std::string_view name) {
    MemberSpec s;
    s.name = name;
    if constexpr (std::is_same_v<M, std::string>) s.type = BinaryType::String;
    else if constexpr (std::is_same_v<M, bool>) s.primitive = PrimitiveType::Boolean;
    else if constexpr (std::is_same_v<M, std::int32_t>) s.primitive = PrimitiveType::Int32;
    else if constexpr (std::is_same_v<M, float>) s.primitive = PrimitiveType::Single;
    else s.primitive = PrimitiveType::Double;
    return s;
}

// How a class of plain records is written: its name and its fields in declaration order.
template <class T>
class ClassLayout {
public:
    ClassLayout(std::string_view name, std::vector<Field<T>> fields) : name_(name), fields_(std::move(fields)) {
        for (const auto& f : fields_) {
            specs_.push_back(std::visit([&](auto p) { return memberSpecOf<MemberOf<decltype(p)>>(f.name); }, f.pointer));
        }
        metadata_ = Writer::classMetadata(name_, specs_);
    }

    std::string_view name() const { return name_; }
    const std::vector<Field<T>>& fields() const { return fields_; }
    std::span<const MemberSpec> specs() const { return specs_; }
    // The class record's name, members and types, encoded once.
    std::span<const std::uint8_t> metadata() const { return metadata_; }

private:
    template <class P>
    struct MemberType;
    template <class M>
    struct MemberType<M T::*> {
        using type = M;
    };
    template <class P>
    using MemberOf = typename MemberType<P>::type;

    std::string_view name_;
    std::vector<Field<T>> fields_;
    std::vector<MemberSpec> specs_;
    std::vector<std::uint8_t> metadata_;
};

}  // namespace nrbf
