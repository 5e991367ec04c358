#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "nrbf/Format.h"

namespace nrbf {

// One member of a class record: its name and declared type.
struct MemberSpec {
    std::string_view name;
    BinaryType type = BinaryType::Primitive;
    PrimitiveType primitive{};   // for Primitive and PrimitiveArray
    std::string_view className;  // for SystemClass and Class; a Class lies in library `libraryId`
    std::int32_t libraryId = 0;
};

// Appends records to a byte buffer, one call per record, in the order BinaryFormatter would.
// Ids are the caller's: positive, each used once.
class Writer {
public:
    void header(std::int32_t rootId);
    void library(std::int32_t id, std::string_view name);
    // libraryId 0 writes a system class record, which names no library.
    void classWithMembersAndTypes(std::int32_t id, std::string_view name, std::span<const MemberSpec> members,
                                  std::int32_t libraryId);
    void classWithId(std::int32_t id, std::int32_t metadataId);
    void string(std::int32_t id, std::string_view text);
    void reference(std::int32_t id);
    // A one-dimensional array of objects of one class, `length` element records to follow.
    void classArray(std::int32_t id, std::int32_t length, std::string_view className, std::int32_t libraryId);
    void messageEnd();

    // Member values of primitive types, written bare.
    void boolean(bool v) { bytes_.push_back(v ? 1 : 0); }
    void int32(std::int32_t v) { raw(static_cast<std::uint32_t>(v), 4); }
    void single(float v);
    void float64(double v);

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::vector<std::uint8_t> take() { return std::move(bytes_); }

private:
    void record(RecordType t) { bytes_.push_back(static_cast<std::uint8_t>(t)); }
    void raw(std::uint64_t v, int size);
    void text(std::string_view s);

    std::vector<std::uint8_t> bytes_;
};

}  // namespace nrbf
