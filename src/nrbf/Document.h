#pragma once
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "nrbf/Format.h"

namespace nrbf {

// Any fault of a stream or of its fit to an expected layout. The message says what and where.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One member or element value. Primitives keep their raw little-endian bits; everything else is
// an index into Document::objects (strings included) or null.
struct Value {
    enum class Kind : std::uint8_t { Null, Primitive, Object };
    Kind kind = Kind::Null;
    PrimitiveType type{};
    std::uint32_t object = 0;
    std::uint64_t bits = 0;
};

// Names and texts are views into the Document's own copy of the stream.
struct MemberInfo {
    std::string_view name;
    BinaryType type = BinaryType::Object;
    PrimitiveType primitive{};    // for Primitive and PrimitiveArray
    std::string_view className;   // for SystemClass and Class
};

struct ClassInfo {
    std::string_view name;
    int library = -1;  // index into Document::libraries; -1 for a system class
    std::vector<MemberInfo> members;
    std::string_view encoded;  // the record's bytes from the name to the last member type
};

struct Element {
    std::int32_t index;
    Value value;
};

struct Object {
    enum class Kind : std::uint8_t { Class, Array, String };
    Kind kind = Kind::Class;
    std::int32_t id = 0;
    std::uint32_t classInfo = 0;   // Class: index into Document::classes
    std::uint32_t firstMember = 0; // Class: its members, in the class's order, start here in Document::values
    std::int32_t length = 0;       // Array: its length
    std::vector<Element> elements; // Array: the non-null elements, by rising index
    std::string_view text;         // String
};

struct Library {
    std::int32_t id;
    std::string_view name;
};

// A whole stream, read and checked: every reference resolved, the root present. It keeps the
// stream's bytes, so it moves but does not copy.
struct Document {
    Document() = default;
    Document(Document&&) = default;
    Document& operator=(Document&&) = default;
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    std::vector<std::uint8_t> bytes;
    std::vector<Library> libraries;
    std::vector<ClassInfo> classes;
    std::vector<Object> objects;
    std::vector<Value> values;  // the members of every class object
    std::uint32_t root = 0;

    const Object& rootObject() const { return objects[root]; }
    const ClassInfo& classOf(const Object& o) const { return classes[o.classInfo]; }
    std::span<const Value> members(const Object& o) const {
        return {values.data() + o.firstMember, classOf(o).members.size()};
    }
    // The library name of a class, empty for a system class.
    std::string_view libraryOf(const ClassInfo& c) const;
};

}  // namespace nrbf
