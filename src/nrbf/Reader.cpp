/*
 * Parses a binary object stream into a Document, or throws Error. The Parser copies the bytes,
 * reads records through a Cursor, and keeps classes and arrays still being filled on an explicit
 * stack, where step() reads one value or one run of nulls at a time. References are only noted
 * while reading and are resolved after the end record, since they may point forwards. Two accounts
 * guard against forged sizes: owed_ tracks the bytes that open objects still need, and memoryLeft_
 * what may still be stored.
 */
#include "nrbf/Reader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

#include "nrbf/Utf8.h"

namespace nrbf {
namespace {

// Reads forwards and tests the bounds before each read, so a short stream ends in an Error. Texts
// are returned as views, not copies, so the bytes must outlive them.
class Cursor {
public:
    explicit Cursor(std::span<const std::uint8_t> bytes) : p_(bytes.data()), begin_(p_), end_(p_ + bytes.size()) {}

    std::size_t left() const { return static_cast<std::size_t>(end_ - p_); }
    const std::uint8_t* position() const { return p_; }

    [[noreturn]] void fail(std::string_view what) const {
        throw Error("at byte " + std::to_string(p_ - begin_) + ": " + std::string(what));
    }

    void need(std::size_t n) const {
        if (left() < n) fail("stream ends early");
    }

    std::uint8_t u8() {
        need(1);
        return *p_++;
    }

    // Reads a little-endian value of at most eight bytes and leaves the upper bits zero. The bytes
    // 34 12 give 0x1234 on either kind of host.
    std::uint64_t raw(int size) {
        need(static_cast<std::size_t>(size));
        std::uint64_t v = 0;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&v, p_, static_cast<std::size_t>(size));
        } else {
            for (int i = size - 1; i >= 0; --i) v = (v << 8) | p_[i];
        }
        p_ += size;
        return v;
    }

    std::int32_t i32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(raw(4))); }

    // A count or length that must be at least 0 and no more than `room` bytes can hold, `unit`
    // bytes per item.
    std::int32_t count(std::string_view what, std::size_t unit, std::size_t room) {
        std::int32_t n = i32();
        if (n < 0) fail(std::string(what) + " is negative");
        // Dividing the room instead of multiplying the count rules out overflow. With 10 bytes of
        // room and 2 bytes per item, 5 passes and 6 fails.
        if (static_cast<std::size_t>(n) > room / unit) fail(std::string(what) + " is larger than the stream");
        return n;
    }

    // Length-prefixed UTF-8 text: a 7-bit varint of at most 5 bytes, then the bytes.
    std::string_view text() {
        std::uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            if (shift == 35) fail("text length takes more than 5 bytes");
            std::uint8_t b = u8();
            // Each byte adds seven bits, lowest first, and its top bit says that another follows.
            // AC 02 gives 0x2C + (2 << 7) = 300.
            length |= static_cast<std::uint32_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) {
                // The fifth byte may only supply bits 28 to 30, which keeps the length within a
                // positive 32-bit integer.
                if (shift == 28 && b > 0x07) fail("text length out of range");
                break;
            }
        }
        if (length > left()) fail("text longer than the stream");
        std::string_view s(reinterpret_cast<const char*>(p_), length);
        if (!isValidUtf8(s)) fail("text is not valid UTF-8");
        p_ += length;
        return s;
    }

private:
    const std::uint8_t* p_;
    const std::uint8_t* begin_;
    const std::uint8_t* end_;
};

// What a record in a value slot may be, from the slot's declared type.
enum class Expect : std::uint8_t { Any, String, ClassOrArray, Array };

// Only the kind of record is constrained. Declared class names and array element types are not
// compared with what the slot receives.
Expect expectFor(BinaryType type) {
    switch (type) {
        case BinaryType::String: return Expect::String;
        case BinaryType::SystemClass:
        case BinaryType::Class: return Expect::ClassOrArray;
        case BinaryType::ObjectArray:
        case BinaryType::StringArray:
        case BinaryType::PrimitiveArray: return Expect::Array;
        default: return Expect::Any;
    }
}

bool fits(Expect expect, Object::Kind kind) {
    switch (expect) {
        case Expect::Any: return true;
        case Expect::String: return kind == Object::Kind::String;
        // A slot declared as a class also accepts an array; only a string is turned away.
        case Expect::ClassOrArray: return kind != Object::Kind::String;
        case Expect::Array: return kind == Object::Kind::Array;
    }
    return false;
}

// Object ids to indices. Writers number objects 1, 2, 3...; ids up to the stream's length take a
// flat table (bounded by the input), any other id a hash map.
class IdMap {
public:
    explicit IdMap(std::size_t denseLimit) : limit_(denseLimit) {}

    // Returns false if the id is already present and leaves the first entry as it was. Ids must be
    // positive, which newObject checks beforehand.
    bool insert(std::int32_t id, std::uint32_t index) {
        auto key = static_cast<std::size_t>(id);
        if (key > limit_) return sparse_.emplace(id, index).second;
        // At least doubling the table keeps rising ids cheap. The first insert of id 5 makes 16
        // slots; id 40 then makes 41, the largest of 41, 32 and 16.
        if (key >= dense_.size()) dense_.resize(std::max({key + 1, dense_.size() * 2, std::size_t{16}}), kNone);
        if (dense_[key] != kNone) return false;
        dense_[key] = index;
        return true;
    }

    // Copes with any id, including one straight from the stream: a negative id becomes a huge key
    // and misses in the hash map, and 0 finds an empty slot. The pointer holds only until the next
    // insert.
    const std::uint32_t* find(std::int32_t id) const {
        auto key = static_cast<std::size_t>(id);
        if (key > limit_) {
            auto it = sparse_.find(id);
            return it == sparse_.end() ? nullptr : &it->second;
        }
        return key < dense_.size() && dense_[key] != kNone ? &dense_[key] : nullptr;
    }

private:
    static constexpr std::uint32_t kNone = UINT32_MAX;
    std::size_t limit_;
    std::vector<std::uint32_t> dense_;
    std::unordered_map<std::int32_t, std::uint32_t> sparse_;
};

// A class or array whose values are still being read. next and end count members for a class and
// elements, nulls included, for an array; the frame is finished when they meet.
struct Frame {
    std::uint32_t object;
    std::int32_t next = 0;
    std::int32_t end = 0;
    bool array = false;
    BinaryType elementType = BinaryType::Object;
    PrimitiveType elementPrimitive{};
};

// A reference waiting for resolve(). It holds indices instead of a pointer to the slot, because
// the lists grow while the rest of the stream is read.
struct Pending {
    std::uint32_t object;
    std::uint32_t slot;  // member index, or index into the array's elements
    bool array;
    std::int32_t id;
    Expect expect;
};

// Parser state for a single stream. run() may be called once, as it moves the finished document
// out.
class Parser {
public:
    Parser(std::span<const std::uint8_t> bytes, const ReadLimits& limits)
        : doc_(copyOf(bytes)),
          in_(doc_.bytes),
          limits_(limits),
          memoryLeft_(limits.memoryAllowance + limits.memoryPerByte * bytes.size()) {
        stack_.reserve(8);
        pending_.reserve(16);
    }

    Document run() {
        header();
        for (;;) {
            // Open objects are filled before another top-level record is read, so the end record
            // counts only when nothing is left unfinished. Using a stack in place of recursion
            // lets limits_.maxDepth bound the nesting, not the call stack.
            if (!stack_.empty()) {
                step();
                continue;
            }
            auto type = recordType();
            if (type == RecordType::MessageEnd) break;
            if (type == RecordType::BinaryLibrary) {
                library();
            } else if (isObjectRecord(type) && type != RecordType::MemberPrimitiveTyped) {
                objectRecord(type);
            } else {
                in_.fail("record " + std::to_string(static_cast<int>(type)) + " not allowed at the top level");
            }
        }
        if (in_.left() != 0) in_.fail("bytes after the message end");
        // Runs after the last record, when each id that the stream defines is known.
        resolve();
        const std::uint32_t* root = objectIds_.find(rootId_);
        if (!root) throw Error("the root object " + std::to_string(rootId_) + " is missing");
        doc_.root = *root;
        // Moving the byte vector keeps its buffer, so the views into it stay valid.
        return std::move(doc_);
    }

private:
    static Document copyOf(std::span<const std::uint8_t> bytes) {
        Document doc;
        doc.bytes.assign(bytes.begin(), bytes.end());
        doc.objects.reserve(32);
        doc.values.reserve(64);
        return doc;
    }

    RecordType recordType() {
        std::uint8_t b = in_.u8();
        // This only rules out values above the last record type. A lower value that has no
        // handling is refused where the record is used.
        if (b > static_cast<std::uint8_t>(RecordType::ArraySingleString)) {
            in_.fail("unknown record type " + std::to_string(b));
        }
        return static_cast<RecordType>(b);
    }

    // A typed primitive is listed here although it has no id and creates no object; both callers
    // deal with it separately.
    static bool isObjectRecord(RecordType t) {
        switch (t) {
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::BinaryObjectString:
            case RecordType::BinaryArray:
            case RecordType::MemberPrimitiveTyped:
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString: return true;
            default: return false;
        }
    }

    void header() {
        if (recordType() != RecordType::SerializedStreamHeader) in_.fail("the stream does not start with a header");
        // Kept until the end, since the root object is read later.
        rootId_ = in_.i32();
        in_.i32();  // header id, unused
        std::int32_t major = in_.i32();
        std::int32_t minor = in_.i32();
        if (major != 1 || minor != 0) in_.fail("unsupported format version");
    }

    void library() {
        std::int32_t id = in_.i32();
        if (id <= 0) in_.fail("library id must be positive");
        if (libraryIndex_.count(id)) in_.fail("library id " + std::to_string(id) + " repeats");
        // The stream's library id is mapped to a position in doc_.libraries, the form that
        // ClassInfo stores.
        libraryIndex_.emplace(id, static_cast<int>(doc_.libraries.size()));
        doc_.libraries.push_back({id, in_.text()});
    }

    int knownLibrary(std::int32_t id) {
        auto it = libraryIndex_.find(id);
        if (it == libraryIndex_.end()) in_.fail("unknown library id " + std::to_string(id));
        return it->second;
    }

    PrimitiveType primitiveType() {
        std::uint8_t b = in_.u8();
        auto t = static_cast<PrimitiveType>(b);
        // A size of 0 marks a type that cannot be read. Refusing it here also keeps arrayObject
        // from dividing by zero.
        if (primitiveSize(t) == 0) in_.fail("unsupported primitive type " + std::to_string(b));
        return t;
    }

    Value primitive(PrimitiveType type) {
        Value v;
        v.kind = Value::Kind::Primitive;
        v.type = type;
        v.bits = in_.raw(primitiveSize(type));
        return v;
    }

    // Adds an empty object and returns its index. placeRecord foretells this index, so a record
    // must create its own object before any nested one.
    std::uint32_t newObject(std::int32_t id, Object::Kind kind) {
        if (id <= 0) in_.fail("object id must be positive");
        auto index = static_cast<std::uint32_t>(doc_.objects.size());
        // The budget is charged before the id table and the object list grow.
        spend(1, sizeof(Object), "the objects");
        if (!objectIds_.insert(id, index)) in_.fail("object id " + std::to_string(id) + " repeats");
        Object& o = doc_.objects.emplace_back();
        o.kind = kind;
        o.id = id;
        return index;
    }

    void push(Frame frame) {
        // Checked before the push, so the stack never holds more than maxDepth frames.
        if (stack_.size() >= limits_.maxDepth) in_.fail("objects nested too deeply");
        owed_ += owedBy(frame);
        stack_.push_back(frame);
    }

    // The least number of bytes a frame's values still take: one per class member (a primitive
    // or a record type), and one for the rest of an array, which a single run of nulls can fill.
    static std::size_t owedBy(const Frame& f) {
        if (f.next == f.end) return 0;
        return f.array ? 1 : static_cast<std::size_t>(f.end - f.next);
    }

    // The bytes left that no open frame needs.
    std::size_t room() const { return in_.left() - std::min(owed_, in_.left()); }

    // Takes `n` items of `size` bytes from the memory budget.
    void spend(std::size_t n, std::size_t size, std::string_view what) {
        // Comparing by division avoids overflow in n * size, so a forged count cannot wrap round
        // and slip through.
        if (n > memoryLeft_ / size) in_.fail(std::string(what) + " need more memory than a stream of this size may take");
        memoryLeft_ -= n * size;
    }

    // Reads a class description: all names, then all type bytes, then the extra details of those
    // types that have any. The three loops follow that layout and cannot be merged.
    ClassInfo classInfo(bool system) {
        ClassInfo c;
        const std::uint8_t* start = in_.position();
        c.name = in_.text();
        // Each member takes at least a one-byte name and a type byte.
        std::int32_t n = in_.count("member count", 2, room());
        // Charged before the resize, so a large member count fails before memory is taken for it.
        spend(static_cast<std::size_t>(n), sizeof(MemberInfo), "the members");
        c.members.resize(static_cast<std::size_t>(n));
        for (auto& m : c.members) m.name = in_.text();
        for (auto& m : c.members) {
            std::uint8_t b = in_.u8();
            if (b > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) in_.fail("unknown member type " + std::to_string(b));
            m.type = static_cast<BinaryType>(b);
        }
        for (auto& m : c.members) typeInfo(m.type, m.primitive, m.className);
        // Taken before the library id is read, so that id is not part of the encoded bytes.
        c.encoded = {reinterpret_cast<const char*>(start), static_cast<std::size_t>(in_.position() - start)};
        if (!system) c.library = knownLibrary(in_.i32());

        if (!uniqueNames(c.members)) in_.fail("member names repeat in " + std::string(c.name));
        return c;
    }

    // Cheap: the length and the first and last eight bytes. Names built to collide exhaust the
    // probe budget and fall back to sorting, so the check stays O(n log n).
    static std::size_t quickHash(std::string_view s) {
        std::uint64_t head = 0, tail = 0;
        std::size_t n = s.size();
        std::memcpy(&head, s.data(), std::min<std::size_t>(n, 8));
        // The tail never overlaps the head. A name of 12 bytes gives bytes 0 to 7 and 8 to 11; one
        // of 20 gives 0 to 7 and 12 to 19, so bytes 8 to 11 do not affect the hash.
        if (n > 8) std::memcpy(&tail, s.data() + n - std::min<std::size_t>(n - 8, 8), std::min<std::size_t>(n - 8, 8));
        std::uint64_t h = (head * 0x9E3779B97F4A7C15ull) ^ (tail * 0xC2B2AE3D27D4EB4Full) ^ n;
        // The table index uses only the low bits, so higher ones are folded into them.
        return static_cast<std::size_t>(h ^ (h >> 29));
    }

    static bool uniqueNames(const std::vector<MemberInfo>& members) {
        // The table size is a power of two, so masking can replace the remainder, and at least
        // twice the member count, so a free slot ends each probe. Up to 64 members fit the 128
        // slots on the stack; 65 need 256 and the vector.
        std::size_t size = 16;
        while (size < members.size() * 2) size *= 2;
        std::uint32_t small[128];
        std::vector<std::uint32_t> large;
        std::uint32_t* table = small;
        if (size > 128) {
            large.resize(size);
            table = large.data();
        }
        std::fill(table, table + size, 0u);  // member index + 1, open addressing
        std::size_t budget = 8 * members.size();
        for (std::size_t i = 0; i < members.size(); ++i) {
            std::size_t h = quickHash(members[i].name) & (size - 1);
            for (; table[h] != 0; h = (h + 1) & (size - 1)) {
                if (members[table[h] - 1].name == members[i].name) return false;
                // The budget covers all members together, eight steps each on average. Once it is
                // spent, the sort gives the same answer from the start.
                if (--budget == 0) return uniqueBySorting(members);
            }
            table[h] = static_cast<std::uint32_t>(i + 1);
        }
        return true;
    }

    static bool uniqueBySorting(const std::vector<MemberInfo>& members) {
        std::vector<std::string_view> names;
        names.reserve(members.size());
        for (const auto& m : members) names.push_back(m.name);
        std::sort(names.begin(), names.end());
        // Equal names end up side by side after sorting, so comparing neighbours is enough.
        return std::adjacent_find(names.begin(), names.end()) == names.end();
    }

    // Reads the details that follow a type byte, if the type has any. It must consume exactly
    // those bytes, or every later read would be out of step.
    void typeInfo(BinaryType type, PrimitiveType& primitive, std::string_view& className) {
        switch (type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: primitive = primitiveType(); break;
            case BinaryType::SystemClass: className = in_.text(); break;
            case BinaryType::Class:
                className = in_.text();
                // The library must be known already, but its id is not stored for a member type.
                knownLibrary(in_.i32());
                break;
            default: break;
        }
    }

    // Reads the record of a class, array or string and returns the new object's index; a class or
    // an array is then filled by the frame pushed for it.
    std::uint32_t objectRecord(RecordType type) {
        switch (type) {
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::SystemClassWithMembersAndTypes: {
                std::int32_t id = in_.i32();
                auto info = classInfo(type == RecordType::SystemClassWithMembersAndTypes);
                auto ci = static_cast<std::uint32_t>(doc_.classes.size());
                spend(1, sizeof(ClassInfo), "the classes");
                doc_.classes.push_back(std::move(info));
                return classObject(id, ci);
            }
            case RecordType::ClassWithId: {
                std::int32_t id = in_.i32();
                std::int32_t metadataId = in_.i32();
                // The metadata id names an earlier object, not a class entry. The new object takes
                // over that object's classInfo index, so both share one ClassInfo.
                const std::uint32_t* it = objectIds_.find(metadataId);
                if (!it || doc_.objects[*it].kind != Object::Kind::Class) {
                    in_.fail("class metadata " + std::to_string(metadataId) + " is not an earlier class");
                }
                return classObject(id, doc_.objects[*it].classInfo);
            }
            case RecordType::BinaryObjectString: {
                std::int32_t id = in_.i32();
                // The object is added before its text is read; this kind needs no frame, because
                // it is complete at once.
                auto index = newObject(id, Object::Kind::String);
                doc_.objects[index].text = in_.text();
                return index;
            }
            case RecordType::BinaryArray: {
                std::int32_t id = in_.i32();
                std::uint8_t shape = in_.u8();
                std::int32_t rank = in_.i32();
                // Only one-dimensional arrays without lower bounds: single and jagged.
                if (shape > 1 || rank != 1) in_.fail("unsupported array shape");
                std::int32_t length = in_.i32();
                std::uint8_t b = in_.u8();
                if (b > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) in_.fail("unknown element type " + std::to_string(b));
                Frame f{};
                f.elementType = static_cast<BinaryType>(b);
                std::string_view className;
                // The element's class name has to be read to move past it, but it is not kept.
                typeInfo(f.elementType, f.elementPrimitive, className);
                return arrayObject(id, length, f);
            }
            case RecordType::ArraySinglePrimitive: {
                std::int32_t id = in_.i32();
                std::int32_t length = in_.i32();
                Frame f{};
                f.elementType = BinaryType::Primitive;
                f.elementPrimitive = primitiveType();
                return arrayObject(id, length, f);
            }
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString: {
                std::int32_t id = in_.i32();
                std::int32_t length = in_.i32();
                Frame f{};
                f.elementType = type == RecordType::ArraySingleObject ? BinaryType::Object : BinaryType::String;
                return arrayObject(id, length, f);
            }
            default: in_.fail("not an object record");
        }
    }

    // Reserves the object and all its member slots, then leaves the filling to step(). A class
    // without members still gets a frame, which the next step removes.
    std::uint32_t classObject(std::int32_t id, std::uint32_t ci) {
        std::size_t n = doc_.classes[ci].members.size();
        // Every member value takes at least one byte, beyond those that open objects still need.
        if (n > room()) in_.fail("more members than the stream holds");
        spend(n, sizeof(Value), "the members");
        auto index = newObject(id, Object::Kind::Class);
        Object& o = doc_.objects[index];
        o.classInfo = ci;
        o.firstMember = static_cast<std::uint32_t>(doc_.values.size());
        // All slots are added at once, so an object's members stay contiguous even when nested
        // objects follow. If an outer class with 3 members takes slots 0 to 2, a class nested in
        // it starts at 3. New slots are null until set.
        doc_.values.resize(doc_.values.size() + n);
        Frame f{};
        f.object = index;
        f.end = static_cast<std::int32_t>(n);
        push(f);
        return index;
    }

    // Primitive elements are read on the spot; an array of anything else gets a frame. For the
    // latter the length alone costs no memory, so a long array covered by one run of nulls stays
    // cheap.
    std::uint32_t arrayObject(std::int32_t id, std::int32_t length, Frame f) {
        if (length < 0) in_.fail("array length is negative");
        bool primitives = f.elementType == BinaryType::Primitive;
        // Primitive elements have a fixed size; other elements take at least one byte per run of
        // nulls, and only the non-null ones are stored.
        if (primitives && static_cast<std::size_t>(length) > room() / primitiveSize(f.elementPrimitive)) {
            in_.fail("array longer than the stream");
        }
        // Each primitive is stored as a full Element, much larger than its bytes in the stream, so
        // the budget is charged before the reserve.
        if (primitives) spend(static_cast<std::size_t>(length), sizeof(Element), "the array's elements");
        auto index = newObject(id, Object::Kind::Array);
        Object& o = doc_.objects[index];
        o.length = length;
        if (primitives) {
            o.elements.reserve(static_cast<std::size_t>(length));
            for (std::int32_t i = 0; i < length; ++i) o.elements.push_back({i, primitive(f.elementPrimitive)});
            return index;
        }
        f.object = index;
        f.end = length;
        f.array = true;
        push(f);
        return index;
    }

    // Handles one member, one element or one run of nulls of the innermost open object, or closes
    // that object. A value that opens a new object pushes a frame, which is then finished before
    // this one goes on.
    void step() {
        Frame& f = stack_.back();
        if (f.next == f.end) {
            stack_.pop_back();
            return;
        }
        if (!f.array) {
            const MemberInfo& m = doc_.classes[doc_.objects[f.object].classInfo].members[static_cast<std::size_t>(f.next)];
            auto slot = static_cast<std::uint32_t>(f.next++);
            // The byte owed for this member is released before it is read, because the read below
            // uses it up.
            owed_ -= 1;
            auto object = f.object;  // `f` may dangle once a frame is pushed
            if (m.type == BinaryType::Primitive) {
                doc_.values[doc_.objects[object].firstMember + slot] = primitive(m.primitive);
            } else {
                slotValue(object, slot, false, expectFor(m.type));
            }
            return;
        }
        auto object = f.object;
        // Position in the array, nulls included, noted before the frame moves on.
        auto index = f.next;
        // The array's own owed byte is this record's; it owes one again if elements remain after it.
        owed_ -= 1;
        RecordType type = skipLibraries();
        if (type == RecordType::ObjectNull) {
            // Nulls only move the position; they are not stored as elements.
            advance(f, 1);
            return;
        }
        if (type == RecordType::ObjectNullMultiple256 || type == RecordType::ObjectNullMultiple) {
            std::int32_t n = type == RecordType::ObjectNullMultiple256 ? in_.u8() : in_.i32();
            // A run must cover at least one element and stay inside the array. With 5 elements and
            // 3 already read, only 1 or 2 are accepted.
            if (n < 1 || n > f.end - f.next) in_.fail("run of nulls out of range");
            advance(f, n);
            return;
        }
        Expect expect = expectFor(f.elementType);
        // The frame must move on before placeRecord, which may push another frame and leave f
        // dangling.
        advance(f, 1);
        spend(1, sizeof(Element), "the array's elements");
        auto& elements = doc_.objects[object].elements;
        // The slot counts stored elements, not array positions. After a run of three nulls, the
        // first string has index 3 but slot 0.
        auto slot = static_cast<std::uint32_t>(elements.size());
        elements.push_back({index, Value{}});
        placeRecord(type, object, slot, true, expect);
    }

    // Moves past n elements and settles the array's debt: one byte while elements remain, none at
    // the end. A length of 5 read as three nulls and two strings owes 1, 1, 1 and then 0.
    void advance(Frame& f, std::int32_t n) {
        f.next += n;
        owed_ += owedBy(f);
    }

    // Library records may stand before a value, where a nested class can need them; they do not
    // count as values.
    RecordType skipLibraries() {
        RecordType type = recordType();
        while (type == RecordType::BinaryLibrary) {
            library();
            type = recordType();
        }
        return type;
    }

    void slotValue(std::uint32_t object, std::uint32_t slot, bool array, Expect expect) {
        RecordType type = skipLibraries();
        // The slot is null already. A run of nulls is not accepted for a class member: placeRecord
        // refuses it.
        if (type == RecordType::ObjectNull) return;
        placeRecord(type, object, slot, array, expect);
    }

    // The reference holds only until the element, object or value lists grow, so it is used at
    // once and not kept.
    Value& slotRef(std::uint32_t object, std::uint32_t slot, bool array) {
        Object& o = doc_.objects[object];
        return array ? o.elements[slot].value : doc_.values[o.firstMember + slot];
    }

    // Puts a non-null record into its slot: a reference is noted for later, a typed primitive is
    // stored directly, and an object is linked and then read.
    void placeRecord(RecordType type, std::uint32_t object, std::uint32_t slot, bool array, Expect expect) {
        if (type == RecordType::MemberReference) {
            spend(1, sizeof(Pending), "the references");
            // The slot stays null until resolve() fills it. The expected kind is kept too, since
            // the target may not have been read yet.
            pending_.push_back({object, slot, array, in_.i32(), expect});
            return;
        }
        if (type == RecordType::MemberPrimitiveTyped) {
            // Only a slot that accepts anything may hold a primitive with its own type byte.
            if (expect != Expect::Any) in_.fail("a typed primitive where an object is expected");
            slotRef(object, slot, array) = primitive(primitiveType());
            return;
        }
        if (!isObjectRecord(type)) in_.fail("record " + std::to_string(static_cast<int>(type)) + " not allowed in a value");
        Object::Kind kind = type == RecordType::BinaryObjectString ? Object::Kind::String
                            : (type == RecordType::ClassWithId || type == RecordType::ClassWithMembersAndTypes ||
                               type == RecordType::SystemClassWithMembersAndTypes)
                                ? Object::Kind::Class
                                : Object::Kind::Array;
        if (!fits(expect, kind)) in_.fail("record " + std::to_string(static_cast<int>(type)) + " does not fit the member's type");
        // The slot is set before the new object's members are read, since reading may grow the lists.
        auto index = static_cast<std::uint32_t>(doc_.objects.size());
        Value v;
        v.kind = Value::Kind::Object;
        v.object = index;
        slotRef(object, slot, array) = v;
        // Guards the index already written to the slot: it must be the one newObject handed out.
        if (objectRecord(type) != index) throw Error("object index out of order");
    }

    // Fills the slots of all noted references. By now the lists no longer grow, and an object may
    // refer to itself or to one read after it.
    void resolve() {
        for (const auto& p : pending_) {
            const std::uint32_t* it = objectIds_.find(p.id);
            if (!it) throw Error("reference to unknown id " + std::to_string(p.id));
            // The same test that placeRecord makes for objects written in place, so a reference
            // cannot get round the declared type.
            if (!fits(p.expect, doc_.objects[*it].kind)) {
                throw Error("reference to id " + std::to_string(p.id) + " of the wrong kind");
            }
            Value& v = slotRef(p.object, p.slot, p.array);
            v.kind = Value::Kind::Object;
            v.object = *it;
        }
    }

    Document doc_;  // first: the cursor reads its copy of the bytes
    Cursor in_;
    ReadLimits limits_;
    std::int32_t rootId_ = 0;
    std::size_t owed_ = 0;        // bytes that the open frames still need at the least
    std::size_t memoryLeft_;      // what the records may still take
    // The cursor has not moved yet, so this is the length of the whole stream; in_ must therefore
    // be declared earlier.
    IdMap objectIds_{in_.left()};
    std::unordered_map<std::int32_t, int> libraryIndex_;
    std::vector<Frame> stack_;
    std::vector<Pending> pending_;
};

}  // namespace

// The result rests on its own copy of the bytes, so the caller may release the input afterwards. A
// faulty stream throws Error, and no partly read document is returned.
Document read(std::span<const std::uint8_t> bytes, const ReadLimits& limits) {
    return Parser(bytes, limits).run();
}

}  // namespace nrbf
