/*
 * Encodes records into a growing byte buffer. A record call writes its type byte and then its
 * fields, through raw for little-endian numbers and text for length-prefixed strings, and both end
 * in append, which calls grow when room runs out. Nothing is reordered or patched later, so the
 * order of calls is the order of the stream, and member values must follow their class record.
 */
#include "nrbf/Writer.h"

#include <algorithm>

#include "engine/StdCompat.h"

namespace nrbf {

// Doubling keeps many small appends cheap. The size_ + n term covers an append too large for that,
// and the empty buffer that take leaves behind, where doubling gives 0.
void Writer::grow(std::size_t n) { bytes_.resize(std::max(bytes_.size() * 2, size_ + n)); }

void Writer::single(float v) { raw(compat::bit_cast<std::uint32_t>(v), 4); }

void Writer::float64(double v) { raw(compat::bit_cast<std::uint64_t>(v), 8); }

// The prefix counts bytes, not characters, in groups of seven bits, lowest first, with the high
// bit set while more follow: 300 becomes AC 02. A 32-bit length needs at most five groups.
void Writer::text(std::string_view s) {
    std::uint8_t prefix[5];
    std::size_t k = 0;
    auto n = static_cast<std::uint32_t>(s.size());
    while (n >= 0x80) {
        prefix[k++] = static_cast<std::uint8_t>(n | 0x80);
        n >>= 7;
    }
    prefix[k++] = static_cast<std::uint8_t>(n);
    append(prefix, k);
    append(s.data(), s.size());
}

void Writer::header(std::int32_t rootId) {
    record(RecordType::SerializedStreamHeader);
    int32(rootId);
    int32(-1);
    int32(1);
    int32(0);
}

void Writer::library(std::int32_t id, std::string_view name) {
    record(RecordType::BinaryLibrary);
    int32(id);
    text(name);
}

void Writer::classWithMembersAndTypes(std::int32_t id, std::string_view name, std::span<const MemberSpec> members,
                                      std::int32_t libraryId) {
    record(libraryId == 0 ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
    int32(id);
    metadata(name, members);
    if (libraryId != 0) int32(libraryId);
}

// A libraryId of 0 does not switch to the system class record here, as it does in
// classWithMembersAndTypes, so this call suits only classes that lie in a library.
void Writer::classWithMetadata(std::int32_t id, std::span<const std::uint8_t> metadata, std::int32_t libraryId) {
    record(RecordType::ClassWithMembersAndTypes);
    int32(id);
    append(metadata.data(), metadata.size());
    int32(libraryId);
}

std::vector<std::uint8_t> Writer::classMetadata(std::string_view name, std::span<const MemberSpec> members) {
    Writer w;
    w.metadata(name, members);
    return w.take();
}

// The format wants all names, then all type bytes, then the extra type details, hence three
// passes.
void Writer::metadata(std::string_view name, std::span<const MemberSpec> members) {
    text(name);
    int32(static_cast<std::int32_t>(members.size()));
    for (const auto& m : members) text(m.name);
    for (const auto& m : members) byte(static_cast<std::uint8_t>(m.type));
    for (const auto& m : members) {
        if (m.type == BinaryType::Primitive || m.type == BinaryType::PrimitiveArray) {
            byte(static_cast<std::uint8_t>(m.primitive));
        } else if (m.type == BinaryType::SystemClass || m.type == BinaryType::Class) {
            text(m.className);
            if (m.type == BinaryType::Class) int32(m.libraryId);
        }
    }
}

void Writer::classWithId(std::int32_t id, std::int32_t metadataId) {
    record(RecordType::ClassWithId);
    int32(id);
    int32(metadataId);
}

void Writer::string(std::int32_t id, std::string_view s) {
    record(RecordType::BinaryObjectString);
    int32(id);
    text(s);
}

void Writer::reference(std::int32_t id) {
    record(RecordType::MemberReference);
    int32(id);
}

void Writer::classArray(std::int32_t id, std::int32_t length, std::string_view className, std::int32_t libraryId) {
    record(RecordType::BinaryArray);
    int32(id);
    byte(0);  // single
    int32(1);             // rank
    int32(length);
    byte(static_cast<std::uint8_t>(BinaryType::Class));
    text(className);
    int32(libraryId);
}

void Writer::messageEnd() { record(RecordType::MessageEnd); }

}  // namespace nrbf
