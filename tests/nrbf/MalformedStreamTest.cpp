/*
 * Feeds nrbf::read truncated, altered and extreme streams and checks that it throws nrbf::Error
 * with a telling message, or still reads a stream that sits right at a limit. The inputs are valid
 * Mono streams with one byte pattern swapped, streams built with nrbf::Writer, and hex written by
 * hand. readError turns the outcome of a read into text, which the tests search for the expected
 * words. The later tests are about cost: nesting, counts and memory have to stay in proportion to
 * the bytes really present.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "MonoStreams.h"
#include "TestStreams.h"
#include "nrbf/Reader.h"
#include "nrbf/Writer.h"

using namespace nrbftest;

namespace {

// Changes the first match only, so a pattern has to be long enough to hit the intended record
// before any other. The two patterns may differ in length, because the old bytes are erased and
// the new ones inserted.
std::vector<std::uint8_t> patched(const char* stream, std::string_view from, std::string_view to) {
    auto bytes = fromHex(stream);
    auto a = fromHex(from), b = fromHex(to);
    auto it = std::search(bytes.begin(), bytes.end(), a.begin(), a.end());
    if (it == bytes.end()) ADD_FAILURE() << "pattern not found: " << from;
    it = bytes.erase(it, it + static_cast<std::ptrdiff_t>(a.size()));
    bytes.insert(it, b.begin(), b.end());
    return bytes;
}

// Only nrbf::Error is caught here; any other exception escapes and fails the calling test.
std::string readError(const std::vector<std::uint8_t>& bytes) {
    try {
        nrbf::read(bytes);
    } catch (const nrbf::Error& e) {
        return e.what();
    }
    // Contains none of the expected messages, so a stream that reads by mistake fails the search
    // and this text appears in the failure output.
    return "(read without error)";
}

// One fault: the first occurrence of the bytes in from becomes to, and error is a piece of the
// expected message, not the whole of it.
struct Case {
    const char* name;
    const char* stream;
    const char* from;
    const char* to;
    const char* error;
};

}  // namespace

TEST(MalformedStream, EveryCutOfAValidStreamIsRejected) {
    for (const char* stream : {kMonoPShared, kMonoTasks1, kMonoTasks3}) {
        auto bytes = fromHex(stream);
        // Starts at the empty stream and stops one byte short of the full one, which would read
        // without error.
        for (std::size_t n = 0; n < bytes.size(); ++n) {
            std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
            EXPECT_THROW(nrbf::read(cut), nrbf::Error) << "cut at " << n;
        }
    }
}

TEST(MalformedStream, FaultsAreNamed) {
    // Each row breaks one rule and leaves the bytes before it valid, so the reader gets as far as
    // the fault. Numbers are little-endian: FE FF FF FF is -2. In a text length, a set high bit
    // means another byte follows, so FF FF FF FF FF 01 runs to six bytes, while FF FF FF FF 0F
    // ends in five but gives 2^32-1. C3 28 fails because 28 is no continuation byte, and C0 A9
    // because it spells 0x29 in two bytes where one would do.
    const Case cases[] = {
        {"no header", kMonoPDistinct, "00 01 00 00 00 FF", "05 01 00 00 00 FF", "does not start with a header"},
        {"version", kMonoPDistinct, "FF FF FF FF 01 00 00 00", "FF FF FF FF 02 00 00 00", "unsupported format version"},
        {"unknown record", kMonoPDistinct, "00 00 00 40 0B", "00 00 00 40 16", "unknown record type 22"},
        {"reference at top level", kMonoPDistinct, "00 00 00 40 0B", "00 00 00 40 09 01 00 00 00 0B", "not allowed at the top level"},
        {"trailing bytes", kMonoPDistinct, "00 00 00 40 0B", "00 00 00 40 0B 00", "bytes after the message end"},
        {"invalid UTF-8", kMonoPShared, "68 C3 A9 6C", "68 C3 28 6C", "not valid UTF-8"},
        {"overlong UTF-8", kMonoPShared, "06 68 C3 A9 6C 6C 6F", "06 68 C0 A9 6C 6C 6F", "not valid UTF-8"},
        {"text past the end", kMonoPShared, "06 68 C3 A9", "7F 68 C3 A9", "text longer than the stream"},
        {"text length of 6 bytes", kMonoPDistinct, "06 03 00 00 00 01 78", "06 03 00 00 00 FF FF FF FF FF 01", "more than 5 bytes"},
        {"text length over 2^31", kMonoPDistinct, "06 03 00 00 00 01 78", "06 03 00 00 00 FF FF FF FF 0F", "out of range"},
        {"repeated object id", kMonoPDistinct, "06 04 00 00 00 00", "06 03 00 00 00 00", "object id 3 repeats"},
        {"object id 0", kMonoPDistinct, "06 04 00 00 00 00", "06 00 00 00 00 00", "must be positive"},
        {"negative object id", kMonoPDistinct, "06 04 00 00 00 00", "06 FE FF FF FF 00", "must be positive"},
        {"unknown reference", kMonoPShared, "09 03 00 00 00", "09 07 00 00 00", "unknown id 7"},
        {"reference of the wrong kind", kMonoPShared, "09 03 00 00 00", "09 01 00 00 00", "wrong kind"},
        {"class in a text member", kMonoPDistinct, "06 04 00 00 00 00", "01 04 00 00 00 01 00 00 00", "does not fit"},
        {"unknown library", kMonoPDistinct, "0B 01 06 02 00 00 00", "0B 01 06 09 00 00 00", "unknown library id 9"},
        {"library id 0", kMonoPDistinct, "0C 02 00 00 00", "0C 00 00 00 00", "library id must be positive"},
        {"repeated member names", kMonoPDistinct, "01 61 01 62", "01 61 01 61", "member names repeat"},
        {"member type out of range", kMonoPDistinct, "00 01 01 00 00 0B", "00 01 09 00 00 0B", "unknown member type 9"},
        {"primitive type out of range", kMonoPDistinct, "00 01 01 00 00 0B 01 06", "00 01 01 00 00 04 01 06", "unsupported primitive type 4"},
        {"primitive type String", kMonoPDistinct, "00 01 01 00 00 0B 01 06", "00 01 01 00 00 12 01 06", "unsupported primitive type 18"},
        {"huge member count", kMonoPDistinct, "05 00 00 00 04 63", "FF FF FF 7F 04 63", "member count is larger than the stream"},
        {"negative member count", kMonoPDistinct, "05 00 00 00 04 63", "FF FF FF FF 04 63", "member count is negative"},
        {"negative array length", kMonoTasks2, "00 01 00 00 00 02 00 00 00 04", "00 01 00 00 00 FE FF FF FF 04", "array length is negative"},
        {"nulls past the array end", kMonoTasks1, "0D 03", "0D 04", "run of nulls out of range"},
        {"run of no nulls", kMonoTasks1, "0D 03", "0D 00 0D 03", "run of nulls out of range"},
        {"huge null run", kMonoTasks1, "0D 03", "0E FF FF FF 7F", "run of nulls out of range"},
        {"metadata of an array", kMonoTasks3, "01 05 00 00 00 04 00 00 00", "01 05 00 00 00 03 00 00 00", "not an earlier class"},
        {"two-dimensional array", kMonoTasks2, "07 03 00 00 00 00 01 00 00 00", "07 03 00 00 00 02 02 00 00 00", "unsupported array shape"},
        {"missing root", kMonoPDistinct, "00 01 00 00 00 FF", "00 05 00 00 00 FF", "root object 5 is missing"},
        {"text where a class is due", kMonoTasks2, "09 03 00 00 00 02 00 00 00 02", "06 03 00 00 00 00 02 00 00 00 02", "does not fit"},
    };
    for (const auto& c : cases) {
        // The stream is patched and read again for the message, which is evaluated only when the
        // expectation fails.
        EXPECT_NE(readError(patched(c.stream, c.from, c.to)).find(c.error), std::string::npos)
            << c.name << ": " << readError(patched(c.stream, c.from, c.to));
    }
}

// The writer is expected to emit both records without complaint, so the refusal has to come from
// the reader. The names differ, but the repeated id alone is the fault.
TEST(MalformedStream, RepeatedLibraryId) {
    nrbf::Writer w;
    w.header(1);
    w.library(2, "A");
    w.library(2, "B");
    w.string(1, "x");
    w.messageEnd();
    EXPECT_NE(readError(w.take()).find("library id 2 repeats"), std::string::npos);
}

TEST(MalformedStream, NestingHasALimit) {
    // A member's value follows its class record directly, so each record written here becomes the
    // next member of the one before. Object i therefore sits at depth i, and one null closes the
    // whole chain.
    auto nested = [](int depth) {
        nrbf::Writer w;
        w.header(1);
        const nrbf::MemberSpec next[] = {{"next", nrbf::BinaryType::Object, {}, {}, 0}};
        for (int i = 1; i <= depth; ++i) w.classWithMembersAndTypes(i, "N", next, 0);
        auto bytes = w.take();
        bytes.push_back(0x0A);  // the innermost next is null
        bytes.push_back(0x0B);
        return bytes;
    };
    // 64 is the deepest nesting read under the default options and 65 the first refused. The last
    // check shows that the limit follows the maxDepth option and is not fixed.
    EXPECT_NO_THROW(nrbf::read(nested(64)));
    EXPECT_NE(readError(nested(65)).find("nested too deeply"), std::string::npos);
    EXPECT_NO_THROW(nrbf::read(nested(200), {.maxDepth = 200}));
}

TEST(MalformedStream, LargeCountsInSmallStreamsAllocateNothing) {
    // A class array of 2^31-1 elements, all null: a few bytes describe it, and only non-null
    // elements are stored.
    nrbf::Writer w;
    w.header(1);
    w.library(2, "L");
    w.classArray(1, 0x7FFFFFFF, "C", 2);
    auto bytes = w.take();
    // Two runs of nulls, 0x3FFFFFFF and 0x40000000, add up to exactly 0x7FFFFFFF. The running
    // total thus reaches the largest 32-bit length without passing it.
    for (int run = 0; run < 2; ++run) {
        auto more = fromHex(run == 0 ? "0E FF FF FF 3F" : "0E 00 00 00 40");
        bytes.insert(bytes.end(), more.begin(), more.end());
    }
    bytes.push_back(0x0B);
    auto doc = nrbf::read(bytes);
    // The length keeps the declared count while elements stays empty, so code that walks elements
    // must not take its size for the array's length.
    EXPECT_EQ(doc.rootObject().length, 0x7FFFFFFF);
    EXPECT_TRUE(doc.rootObject().elements.empty());

    // A primitive array must fit in the bytes left.
    auto primitive = fromHex("0001000000FFFFFFFF0100000000000000 0F 01000000 FFFFFF0F 08 00000000 0B");
    // The array claims 0x0FFFFFFF elements, but only four bytes of data and the end record follow.
    // The length has to be checked before space for the elements is reserved.
    EXPECT_NE(readError(primitive).find("array longer than the stream"), std::string::npos);
}

// A class of many members, then records of nine bytes each that reuse it, nested down to the
// depth limit: each fits the bytes left on its own, but not beside what its parents still need.
TEST(MalformedStream, NestedRecordsCannotCountTheSameBytesTwice) {
    // The stream holds 20,000 one-byte nulls, enough for one object's members. With 64 objects
    // nested, each parent still needs 19,999 more after its first member, so the reader has to
    // subtract what the parents are owed before it accepts a child's count.
    constexpr int kMembers = 20000;
    std::vector<std::string> names;
    for (int i = 0; i < kMembers; ++i) names.push_back("m" + std::to_string(i));
    std::vector<nrbf::MemberSpec> members;
    for (const auto& n : names) members.push_back({n, nrbf::BinaryType::Object, {}, {}, 0});
    nrbf::Writer w;
    w.header(1);
    w.classWithMembersAndTypes(1, "N", members, 0);
    // Ids 1 to 64 give a depth of 64, which the default limit allows, so the refusal must come
    // from the member count and not from the nesting.
    for (int id = 2; id <= 64; ++id) w.classWithId(id, 1);
    auto bytes = w.take();
    bytes.insert(bytes.end(), kMembers, 0x0A);  // the innermost object's nulls
    bytes.push_back(0x0B);
    EXPECT_NE(readError(bytes).find("more members than the stream holds"), std::string::npos) << readError(bytes);
}

// Arrays whose last element is an array whose last element is a class: the bytes owed for the
// rest of each array end with its last element, so a stream that fits exactly still reads.
TEST(MalformedStream, StreamsThatFitExactlyStillRead) {
    // Once the class has its two Boolean bytes, 01 00, nothing is owed to either array and only
    // the end record is left. Counting even one byte too many for a parent would refuse this
    // stream.
    auto bytes = fromHex(
        "0001000000FFFFFFFF0100000000000000 0C 02000000 014C"
        "10 01000000 01000000"                 // ArraySingleObject id 1, length 1
        "10 03000000 01000000"                 // its element: ArraySingleObject id 3, length 1
        "05 04000000 0143 02000000 0161 0162 0000 0101 02000000 01 00"  // class C{a,b: Boolean}
        "0B");
    auto doc = nrbf::read(bytes);
    // The two arrays and the class; the library record does not count as an object.
    EXPECT_EQ(doc.objects.size(), 3u);
}

TEST(MalformedStream, TheMemoryARecordTakesIsBounded) {
    // An array of 1,000 empty strings.
    auto bytes = fromHex("0001000000FFFFFFFF0100000000000000 11 01000000 E8030000");
    // Each string takes six bytes: the record type, four for the id and one for the zero length.
    // The ids run from 3 to 1002, since a repeated id would be refused for another reason.
    for (int i = 0; i < 1000; ++i) {
        auto s = fromHex("06 00000000 00");  // an empty string element
        std::int32_t id = 3 + i;
        // Copies the id in the host's byte order, which matches the stream's on a little-endian
        // machine.
        std::memcpy(&s[1], &id, 4);
        bytes.insert(bytes.end(), s.begin(), s.end());
    }
    bytes.push_back(0x0B);
    EXPECT_NO_THROW(nrbf::read(bytes));
    // The same bytes that read under the default options have to fail under tighter ones.
    // readError takes no options, hence the try block here.
    try {
        nrbf::read(bytes, {.memoryPerByte = 8, .memoryAllowance = 0});
        ADD_FAILURE() << "read within a small budget";
    } catch (const nrbf::Error& e) {
        EXPECT_NE(std::string(e.what()).find("need more memory than a stream of this size may take"), std::string::npos);
    }
}
