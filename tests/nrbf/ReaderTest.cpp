/*
 * Checks what nrbf::read makes of valid streams, both as a document of objects, classes and
 * libraries and as C++ values bound through a layout. Most inputs are Mono streams in hex, some
 * with one pattern replaced by an equivalent encoding; one is begun by nrbf::Writer and finished
 * by hand. In the document, a member or element refers to another object by its index in
 * doc.objects, and the tests follow those indexes to check sharing and nesting.
 */
#include <gtest/gtest.h>

#include <bit>

#include "MonoStreams.h"
#include "TestStreams.h"
#include "nrbf/Reader.h"
#include "nrbf/Writer.h"

using namespace nrbftest;

namespace {

// Takes the bytes by value, so the caller's stream stays intact and can be patched again in a
// loop. Only the first match is replaced, and the lengths may differ.
std::vector<std::uint8_t> replaced(std::vector<std::uint8_t> bytes, std::string_view from, std::string_view to) {
    auto a = fromHex(from), b = fromHex(to);
    auto it = std::search(bytes.begin(), bytes.end(), a.begin(), a.end());
    EXPECT_NE(it, bytes.end()) << from;
    it = bytes.erase(it, it + static_cast<std::ptrdiff_t>(a.size()));
    bytes.insert(it, b.begin(), b.end());
    return bytes;
}

// Also requires that the stream and taskLayout() name the same members. Without that check a
// renamed field would keep its start value, often 0, and could pass unnoticed.
std::vector<Task> readTasks(const std::vector<std::uint8_t>& bytes) {
    nrbf::BindReport report;
    auto tasks = nrbf::readList(nrbf::read(bytes), taskLayout(), kNames, report);
    EXPECT_TRUE(report.unknownMembers.empty());
    EXPECT_TRUE(report.missingMembers.empty());
    return tasks;
}

}  // namespace

TEST(Reader, MonoRecordWithSharedStringAndAllPrimitiveKinds) {
    auto doc = nrbf::read(fromHex(kMonoPShared));
    ASSERT_EQ(doc.libraries.size(), 1u);
    EXPECT_EQ(doc.libraries[0].name, kLibrary);
    const auto& root = doc.rootObject();
    EXPECT_EQ(doc.classOf(root).name, "P");
    EXPECT_EQ(doc.libraryOf(doc.classOf(root)), kLibrary);
    // Both members point at the one string object.
    EXPECT_EQ(doc.members(root)[1].object, doc.members(root)[2].object);

    nrbf::BindReport report;
    P p = nrbf::readObject(doc, pLayout(), kNames, report);
    EXPECT_EQ(p.coin, 1.5f);
    EXPECT_EQ(p.a, "h\xC3\xA9llo");
    EXPECT_EQ(p.b, p.a);
    EXPECT_TRUE(p.f);
    EXPECT_EQ(p.d, 2.0);
}

// A std::string has no null state, so a null text and an empty one can't be told apart after
// binding.
TEST(Reader, NullTextReadsAsEmpty) {
    nrbf::BindReport report;
    P p = nrbf::readObject(nrbf::read(fromHex(kMonoPNull)), pLayout(), kNames, report);
    EXPECT_EQ(p.a, "");
    EXPECT_EQ(p.b, "");
    EXPECT_FALSE(p.f);
}

TEST(Reader, MonoListsOfZeroOneTwoAndThreeEntries) {
    EXPECT_TRUE(readTasks(fromHex(kMonoTasks0)).empty());
    // The values follow the field order of Task: id, coinNum, missionDetails, state, progress,
    // target, type.
    EXPECT_EQ(readTasks(fromHex(kMonoTasks1)), (std::vector<Task>{{1, 0, "x", 0, 0, 0, 0}}));
    EXPECT_EQ(readTasks(fromHex(kMonoTasks2)),
              (std::vector<Task>{{1, 50, "a", 1, 2, 3, 4}, {2, -7, "b", 0, 0, 10, 0}}));
    EXPECT_EQ(readTasks(fromHex(kMonoTasks3)),
              (std::vector<Task>{{1, 0, "x", 0, 0, 0, 0}, {2, 0, "y", 0, 0, 0, 0}, {3, 0, "y", 0, 0, 0, 0}}));
}

TEST(Reader, EveryFormOfTrailingNulls) {
    // Mono writes three nulls as 0D 03; older writers repeat 0A; 0E carries a 32-bit count.
    auto base = fromHex(kMonoTasks1);
    // Each form makes three nulls: three single ones, one plus a run of two, and a run with a
    // 32-bit count. Together with the one reference they fill the array's four slots.
    for (const char* nulls : {"0A 0A 0A", "0A 0D 02", "0E 03 00 00 00"}) {
        // The pattern includes the reference before the nulls, so that the bytes 0D 03 can't match
        // somewhere else first.
        auto tasks = readTasks(replaced(base, "09 04 00 00 00 0D 03", std::string("09 04 00 00 00 ") + nulls));
        ASSERT_EQ(tasks.size(), 1u) << nulls;
        EXPECT_EQ(tasks[0].missionDetails, "x");
    }
}

TEST(Reader, ArraysAndObjectMembersOfOtherShapes) {
    // A class whose Object member holds a typed primitive, a library record before a nested
    // class, a primitive array and a string array with a null.
    nrbf::Writer w;
    w.header(1);
    const nrbf::MemberSpec members[] = {
        {"boxed", nrbf::BinaryType::Object, {}, {}, 0},
        {"child", nrbf::BinaryType::Object, {}, {}, 0},
        {"numbers", nrbf::BinaryType::PrimitiveArray, nrbf::PrimitiveType::Int64, {}, 0},
        {"names", nrbf::BinaryType::StringArray, {}, {}, 0},
    };
    // Writes the class record only. The member values have to follow in the declared order, which
    // the hand-written tail does, with the library record standing just before the child that
    // needs it.
    w.classWithMembersAndTypes(1, "Holder", members, 0);
    auto bytes = w.take();
    auto tail = fromHex(
        "08 09 FF FF FF FF FF FF FF FF"                   // boxed: Int64 -1
        "0C 05 00 00 00 01 4C"                           // library 5 "L"
        "05 02 00 00 00 01 43 01 00 00 00 01 76 00 08 05 00 00 00 07 00 00 00"  // child: C{v=7} in L
        "0F 03 00 00 00 02 00 00 00 09 01 00 00 00 00 00 00 00 02 00 00 00 00 00 00 00"  // long[]{1,2}
        "11 04 00 00 00 03 00 00 00 06 06 00 00 00 01 7A 0A 09 06 00 00 00"  // string[]{"z",null,"z"}
        "0B");
    bytes.insert(bytes.end(), tail.begin(), tail.end());

    auto doc = nrbf::read(bytes);
    auto root = doc.members(doc.rootObject());
    EXPECT_EQ(root[0].kind, nrbf::Value::Kind::Primitive);
    EXPECT_EQ(root[0].type, nrbf::PrimitiveType::Int64);
    // Bits hold the raw 64-bit pattern, so the Int64 value -1 shows up as all ones.
    EXPECT_EQ(root[0].bits, ~0ull);
    const auto& child = doc.objects[root[1].object];
    EXPECT_EQ(doc.classOf(child).name, "C");
    EXPECT_EQ(doc.libraryOf(doc.classOf(child)), "L");
    EXPECT_EQ(doc.members(child)[0].bits, 7u);
    const auto& numbers = doc.objects[root[2].object];
    ASSERT_EQ(numbers.elements.size(), 2u);
    EXPECT_EQ(numbers.elements[1].value.bits, 2u);
    const auto& names = doc.objects[root[3].object];
    // Nulls count in length but have no entry in elements. For "z", null, "z" the length is 3 with
    // two entries, and the second carries index 2, its real position in the array.
    EXPECT_EQ(names.length, 3);
    ASSERT_EQ(names.elements.size(), 2u);
    EXPECT_EQ(names.elements[1].index, 2);
    // The last element is a reference to id 6, the string defined in the first element, and has to
    // resolve to that object's text.
    EXPECT_EQ(doc.objects[names.elements[1].value.object].text, "z");
}
