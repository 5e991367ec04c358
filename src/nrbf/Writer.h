#pragma once
#include <cstdint>
#include <cstring>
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
    Writer() : bytes_(1024) {}  // a player record's size; lists grow past it

    void header(std::int32_t rootId);
    void library(std::int32_t id, std::string_view name);
    // libraryId 0 writes a system class record, which names no library.
    void classWithMembersAndTypes(std::int32_t id, std::string_view name, std::span<const MemberSpec> members,
                                  std::int32_t libraryId);
    // The same record from the bytes classMetadata gave for the class (name, members, types).
    void classWithMetadata(std::int32_t id, std::span<const std::uint8_t> metadata, std::int32_t libraryId);
    static std::vector<std::uint8_t> classMetadata(std::string_view name, std::span<const MemberSpec> members);
    void classWithId(std::int32_t id, std::int32_t metadataId);
    void string(std::int32_t id, std::string_view text);
    void reference(std::int32_t id);
    // A one-dimensional array of objects of one class, `length` element records to follow.
    void classArray(std::int32_t id, std::int32_t length, std::string_view className, std::int32_t libraryId);
    void messageEnd();

    // Member values of primitive types, written bare.
    void boolean(bool v) { byte(v ? 1 : 0); }
    void int32(std::int32_t v) { raw(static_cast<std::uint32_t>(v), 4); }
    void single(float v);
    void float64(double v);

    std::vector<std::uint8_t> take() {
        bytes_.resize(size_);
        size_ = 0;
        return std::move(bytes_);
    }

private:
    void record(RecordType t) { byte(static_cast<std::uint8_t>(t)); }
    void byte(std::uint8_t b) { append(&b, 1); }
    void append(const void* data, std::size_t n) {
        if (size_ + n > bytes_.size()) grow(n);
        std::memcpy(bytes_.data() + size_, data, n);
        size_ += n;
    }
    void grow(std::size_t n);
    void raw(std::uint64_t v, int size) {
        std::uint8_t b[8];
        for (int i = 0; i < size; ++i) b[i] = static_cast<std::uint8_t>(v >> (8 * i));
        append(b, static_cast<std::size_t>(size));
    }
    void metadata(std::string_view name, std::span<const MemberSpec> members);
    void text(std::string_view s);

    std::vector<std::uint8_t> bytes_;  // its size is the capacity; size_ bytes are written
    std::size_t size_ = 0;
};

}  // namespace nrbf
