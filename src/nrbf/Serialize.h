#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "nrbf/ClassLayout.h"
#include "nrbf/Document.h"
#include "nrbf/Writer.h"

// Whole streams of one plain record, or of the platform's generic list of plain records, laid
// out as BinaryFormatter lays them out, and their reading back through the same class layouts.
namespace nrbf {

struct Names {
    std::string_view library;      // full name of the library that holds the record classes
    std::string_view genericList;  // the generic list type, before its type argument
};

// The list type's full name for one element class, e.g. List`1[[TaskInfo, Lib, Version=...]].
std::string listTypeName(const Names& names, std::string_view elementClass);

// What reading found beyond the layout. Unknown members are skipped; missing ones keep the
// value the record's constructor gave them.
struct BindReport {
    std::vector<std::string> unknownMembers;
    std::vector<std::string> missingMembers;
};

namespace detail {
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kLibraryId = 2;
constexpr std::int32_t kItemsId = 3;

void writeValue(Writer& w, bool v, std::int32_t& nextId);
void writeValue(Writer& w, std::int32_t v, std::int32_t& nextId);
void writeValue(Writer& w, float v, std::int32_t& nextId);
void writeValue(Writer& w, double v, std::int32_t& nextId);
void writeValue(Writer& w, const std::string& v, std::int32_t& nextId);
void writeListHead(Writer& w, const Names& names, std::string_view elementClass, std::int32_t size);

// The text bytes that binding may still copy. A stream may refer to one text many times; copying
// is bounded by the stream's size, far more than any stream whose texts are written once needs.
struct TextBudget {
    explicit TextBudget(const Document& doc) : left(2 * doc.bytes.size() + (64u << 10)) {}
    std::size_t left;
};

void readValue(const Document& doc, const Value& v, bool& out, std::string_view member, TextBudget&);
void readValue(const Document& doc, const Value& v, std::int32_t& out, std::string_view member, TextBudget&);
void readValue(const Document& doc, const Value& v, float& out, std::string_view member, TextBudget&);
void readValue(const Document& doc, const Value& v, double& out, std::string_view member, TextBudget&);
void readValue(const Document& doc, const Value& v, std::string& out, std::string_view member, TextBudget& budget);

// Checks that `o` is an object of the class from our library.
void expectClass(const Document& doc, const Object& o, std::string_view className, const Names& names);
// For each member of a class in the stream, the layout field it fills or -1; notes the members
// that one side lacks.
std::vector<int> fieldMap(const ClassInfo& c, std::span<const MemberSpec> specs, std::span<const std::uint8_t> encoded,
                          BindReport& report);
// The first `_size` elements of the root list's `_items`; throws Error when `_size` is above
// `maxElements`.
std::span<const Element> listElements(const Document& doc, const Names& names, std::string_view elementClass,
                                      std::size_t maxElements);
const Object& elementObject(const Document& doc, const Element& e);

template <class T>
void writeFields(Writer& w, const ClassLayout<T>& layout, const T& record, std::int32_t& nextId) {
    for (const auto& f : layout.fields()) {
        std::visit([&](auto p) { writeValue(w, record.*p, nextId); }, f.pointer);
    }
}

template <class T>
void bindMembers(const Document& doc, const Object& o, const ClassLayout<T>& layout, const std::vector<int>& map,
                 T& out, TextBudget& budget) {
    auto values = doc.members(o);
    const auto& members = doc.classOf(o).members;
    for (std::size_t i = 0; i < map.size(); ++i) {
        if (map[i] < 0) continue;
        std::visit([&](auto p) { readValue(doc, values[i], out.*p, members[i].name, budget); },
                   layout.fields()[static_cast<std::size_t>(map[i])].pointer);
    }
}
}  // namespace detail

template <class T>
std::vector<std::uint8_t> writeObject(const ClassLayout<T>& layout, const T& record, const Names& names) {
    Writer w;
    w.header(detail::kRootId);
    w.library(detail::kLibraryId, names.library);
    w.classWithMetadata(detail::kRootId, layout.metadata(), detail::kLibraryId);
    std::int32_t nextId = detail::kLibraryId + 1;
    detail::writeFields(w, layout, record, nextId);
    w.messageEnd();
    return w.take();
}

// The list record refers to its items array, which refers to one record per element; the first
// element carries the class's members and types, the later ones reuse them by id.
template <class T>
std::vector<std::uint8_t> writeList(const ClassLayout<T>& layout, std::span<const T> records, const Names& names) {
    Writer w;
    auto size = static_cast<std::int32_t>(records.size());
    detail::writeListHead(w, names, layout.name(), size);
    const std::int32_t firstElement = detail::kItemsId + 1;
    for (std::int32_t i = 0; i < size; ++i) w.reference(firstElement + i);
    std::int32_t nextId = firstElement + size;
    for (std::int32_t i = 0; i < size; ++i) {
        if (i == 0) {
            w.classWithMetadata(firstElement, layout.metadata(), detail::kLibraryId);
        } else {
            w.classWithId(firstElement + i, firstElement);
        }
        detail::writeFields(w, layout, records[static_cast<std::size_t>(i)], nextId);
    }
    w.messageEnd();
    return w.take();
}

// The root object as a record of the layout's class; throws Error when it is of another class or
// a member of the layout holds a value of another type.
template <class T>
T readObject(const Document& doc, const ClassLayout<T>& layout, const Names& names, BindReport& report) {
    const Object& o = doc.rootObject();
    detail::expectClass(doc, o, layout.name(), names);
    T out{};
    detail::TextBudget budget(doc);
    detail::bindMembers(doc, o, layout, detail::fieldMap(doc.classOf(o), layout.specs(), layout.metadata(), report), out,
                        budget);
    return out;
}

// The root list's records; a list longer than `maxElements` is refused like a damaged one.
template <class T>
std::vector<T> readList(const Document& doc, const ClassLayout<T>& layout, const Names& names, BindReport& report,
                        std::size_t maxElements = SIZE_MAX) {
    auto elements = detail::listElements(doc, names, layout.name(), maxElements);
    detail::TextBudget budget(doc);
    std::vector<T> out(elements.size());
    // Elements mostly share one class record; check and map it once.
    std::uint32_t mapped = UINT32_MAX;
    std::vector<int> map;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const Object& o = detail::elementObject(doc, elements[i]);
        if (o.classInfo != mapped) {
            detail::expectClass(doc, o, layout.name(), names);
            map = detail::fieldMap(doc.classOf(o), layout.specs(), layout.metadata(), report);
            mapped = o.classInfo;
        }
        detail::bindMembers(doc, o, layout, map, out[i], budget);
    }
    return out;
}

}  // namespace nrbf
