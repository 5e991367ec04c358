/*
 * Writes records and lists of records to a binary stream, and copies parsed values back into
 * record fields. On the way out, the header's templates visit the layout's fields and call the
 * writeValue overload for each field's type, after writeListHead when the stream is a list. On the
 * way back, listElements finds the entries, expectClass checks their class, fieldMap pairs stream
 * members with layout fields, and the readValue overloads copy the values. Failed checks throw
 * Error, while members that only one side has go into the BindReport.
 */
#include "nrbf/Serialize.h"

#include <algorithm>
#include <array>

#include "engine/StdCompat.h"

namespace nrbf {

// Used both for writing a list and for recognising one, so the text must match to the character.
// The 6 in the reserve covers "[[", ", " and "]]": list type L, class E and library B give L[[E,
// B]].
std::string listTypeName(const Names& names, std::string_view elementClass) {
    std::string s;
    s.reserve(names.genericList.size() + elementClass.size() + names.library.size() + 6);
    s.append(names.genericList).append("[[").append(elementClass).append(", ").append(names.library).append("]]");
    return s;
}

namespace detail {

void writeValue(Writer& w, bool v, std::int32_t&) { w.boolean(v); }
void writeValue(Writer& w, std::int32_t v, std::int32_t&) { w.int32(v); }
void writeValue(Writer& w, float v, std::int32_t&) { w.single(v); }
void writeValue(Writer& w, double v, std::int32_t&) { w.float64(v); }
// A text is an object of its own and uses up an id, so the counter moves on; the other overloads
// take it only so that writeFields can call them all alike.
void writeValue(Writer& w, const std::string& v, std::int32_t& nextId) { w.string(nextId++, v); }

void writeListHead(Writer& w, const Names& names, std::string_view elementClass, std::int32_t size) {
    std::string arrayType = std::string(elementClass) + "[]";
    const std::array<MemberSpec, 3> members{{
        {"_items", BinaryType::Class, {}, arrayType, kLibraryId},
        {"_size", BinaryType::Primitive, PrimitiveType::Int32, {}, 0},
        {"_version", BinaryType::Primitive, PrimitiveType::Int32, {}, 0},
    }};
    w.header(kRootId);
    w.library(kLibraryId, names.library);
    w.classWithMembersAndTypes(kRootId, listTypeName(names, elementClass), members, 0);
    // The values must come in the order of the members above: _items, _size, _version. The array
    // is named here by id before its own record is written.
    w.reference(kItemsId);
    w.int32(size);
    w.int32(size);  // _version as a list filled by Add has it; the game never reads it
    // Only the array's head is written, so the caller must follow it with exactly `size` entries.
    // For size 2, writeList refers to ids 4 and 5 and gives texts ids from 6 on.
    w.classArray(kItemsId, size, elementClass, kLibraryId);
}

namespace {

[[noreturn]] void wrongType(std::string_view member, std::string_view expected) {
    throw Error("member " + std::string(member) + " does not hold " + std::string(expected));
}

// The type tag must match exactly and nothing is converted: an Int32 in the stream is refused for
// a float field.
std::uint64_t primitiveBits(const Value& v, PrimitiveType type, std::string_view member, std::string_view name) {
    if (v.kind != Value::Kind::Primitive || v.type != type) wrongType(member, name);
    return v.bits;
}

}  // namespace

void readValue(const Document&, const Value& v, bool& out, std::string_view member, TextBudget&) {
    out = primitiveBits(v, PrimitiveType::Boolean, member, "a Boolean") != 0;
}

void readValue(const Document&, const Value& v, std::int32_t& out, std::string_view member, TextBudget&) {
    // Only the low 32 bits count, so 0xFFFFFFFF reads as -1.
    out = static_cast<std::int32_t>(static_cast<std::uint32_t>(primitiveBits(v, PrimitiveType::Int32, member, "an Int32")));
}

void readValue(const Document&, const Value& v, float& out, std::string_view member, TextBudget&) {
    // Cut to 32 bits first, because a bit cast needs both types to have the same size; 0x3F800000
    // becomes 1.0f.
    out = compat::bit_cast<float>(static_cast<std::uint32_t>(primitiveBits(v, PrimitiveType::Single, member, "a Single")));
}

void readValue(const Document&, const Value& v, double& out, std::string_view member, TextBudget&) {
    out = compat::bit_cast<double>(primitiveBits(v, PrimitiveType::Double, member, "a Double"));
}

// Our records have no null texts; a null one reads as empty.
void readValue(const Document& doc, const Value& v, std::string& out, std::string_view member, TextBudget& budget) {
    if (v.kind == Value::Kind::Null) {
        out.clear();
        return;
    }
    // The kind is tested first, since v.object is an index only when the value refers to an
    // object.
    if (v.kind != Value::Kind::Object || doc.objects[v.object].kind != Object::Kind::String) wrongType(member, "a String");
    const std::string_view text = doc.objects[v.object].text;
    // Each copy is charged, even of a text already read. A 1000-byte stream allows 2000 + 65536 =
    // 67536 bytes, so a 500-byte text binds 135 times and the next throws. Comparing before
    // subtracting keeps the unsigned count from wrapping.
    if (text.size() > budget.left) throw Error("member " + std::string(member) + ": the stream's texts repeat beyond its size");
    budget.left -= text.size();
    out.assign(text);
}

void expectClass(const Document& doc, const Object& o, std::string_view className, const Names& names) {
    if (o.kind != Object::Kind::Class) throw Error("expected an object of class " + std::string(className));
    const ClassInfo& c = doc.classOf(o);
    if (c.name != className || doc.libraryOf(c) != names.library) {
        throw Error("expected class " + std::string(className) + ", found " + std::string(c.name));
    }
}

// One report serves a whole list, which may hold several class records, so a name already noted is
// not added again.
void noteOnce(std::vector<std::string>& list, std::string_view name) {
    if (std::find(list.begin(), list.end(), name) == list.end()) list.emplace_back(name);
}

// The result is indexed by the member's place in the stream and holds the field's place in the
// layout. With layout A, B and stream members B, X, A it is 1, -1, 0, and X is noted as unknown.
std::vector<int> fieldMap(const ClassInfo& c, std::span<const MemberSpec> specs, std::span<const std::uint8_t> encoded,
                          BindReport& report) {
    std::vector<int> map(c.members.size(), -1);
    // A class record written from this very layout maps one to one.
    if (c.encoded == std::string_view(reinterpret_cast<const char*>(encoded.data()), encoded.size())) {
        for (std::size_t i = 0; i < map.size(); ++i) map[i] = static_cast<int>(i);
        return map;
    }
    std::size_t matched = 0;
    for (std::size_t i = 0; i < c.members.size(); ++i) {
        // Streams of this version hold the members in the layout's order.
        if (i < specs.size() && specs[i].name == c.members[i].name) {
            map[i] = static_cast<int>(i);
        } else {
            // Members in another order are still found by name.
            auto it = std::find_if(specs.begin(), specs.end(), [&](const MemberSpec& s) { return s.name == c.members[i].name; });
            if (it != specs.end()) map[i] = static_cast<int>(it - specs.begin());
        }
        if (map[i] < 0) noteOnce(report.unknownMembers, c.members[i].name);
        else ++matched;
    }
    if (matched != specs.size()) {
        for (const auto& s : specs) {
            bool present = std::any_of(c.members.begin(), c.members.end(), [&](const MemberInfo& m) { return m.name == s.name; });
            if (!present) noteOnce(report.missingMembers, s.name);
        }
    }
    return map;
}

std::span<const Element> listElements(const Document& doc, const Names& names, std::string_view elementClass,
                                      std::size_t maxElements) {
    const Object& list = doc.rootObject();
    std::string listName = listTypeName(names, elementClass);
    if (list.kind != Object::Kind::Class || doc.classOf(list).name != listName) {
        throw Error("expected a " + listName);
    }
    const ClassInfo& c = doc.classOf(list);
    const Value* items = nullptr;
    const Value* size = nullptr;
    auto values = doc.members(list);
    // Values run parallel to the class's members, so one index serves both.
    for (std::size_t i = 0; i < c.members.size(); ++i) {
        if (c.members[i].name == "_items") items = &values[i];
        if (c.members[i].name == "_size") size = &values[i];
    }
    if (!items || !size) throw Error("the list lacks _items or _size");
    std::int32_t count = 0;
    TextBudget unused(doc);
    readValue(doc, *size, count, "_size", unused);
    if (items->kind != Value::Kind::Object || doc.objects[items->object].kind != Object::Kind::Array) {
        throw Error("the list's _items is not an array");
    }
    const Object& array = doc.objects[items->object];
    // The array may be longer than the list: _size 3 with length 4 passes. A negative count must
    // be stopped here, before the cast to size_t turns it into a huge number.
    if (count < 0 || count > array.length) throw Error("the list's _size is out of range");
    auto n = static_cast<std::size_t>(count);
    if (n > maxElements) {
        throw Error("the list holds " + std::to_string(n) + " entries, more than the " + std::to_string(maxElements) +
                    " the game keeps");
    }
    // Elements are kept by rising index, so the first `count` are 0..count-1 exactly when the last
    // of them has index count-1.
    if (array.elements.size() < n || (n > 0 && array.elements[n - 1].index != count - 1)) {
        throw Error("the list holds null entries");
    }
    // The span points into the document, which must outlive it.
    return std::span<const Element>(array.elements.data(), n);
}

// Checks only that the entry is a class object; readList checks which class it is.
const Object& elementObject(const Document& doc, const Element& e) {
    if (e.value.kind != Value::Kind::Object || doc.objects[e.value.object].kind != Object::Kind::Class) {
        throw Error("a list entry is not a class object");
    }
    return doc.objects[e.value.object];
}

}  // namespace detail
}  // namespace nrbf
