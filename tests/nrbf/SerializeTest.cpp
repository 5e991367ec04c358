/*
 * Checks that writing and reading C++ values are inverse to each other, that the written bytes
 * equal Mono's, and that binding refuses documents that don't fit the layout. A value goes through
 * writeObject or writeList to bytes, through nrbf::read to a document, and through readObject or
 * readList back to a value. Many of the refusal tests use streams that nrbf::read accepts, so the
 * error comes from the binding step. Members that don't match by name are no error; they are
 * listed in a BindReport.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "MonoStreams.h"
#include "TestStreams.h"
#include "nrbf/Reader.h"

using namespace nrbftest;

namespace {

// The report is dropped here, since one layout serves both directions; the callers compare the
// values instead.
P roundTrip(const P& p) {
    nrbf::BindReport report;
    return nrbf::readObject(nrbf::read(nrbf::writeObject(pLayout(), p, kNames)), pLayout(), kNames, report);
}

std::vector<Task> roundTrip(const std::vector<Task>& tasks) {
    nrbf::BindReport report;
    auto bytes = nrbf::writeList(taskLayout(), std::span<const Task>(tasks), kNames);
    return nrbf::readList(nrbf::read(bytes), taskLayout(), kNames, report);
}

// Returns the message of the nrbf::Error that f throws. The fallback text matches none of the
// expected messages, so a call that succeeds by mistake fails the search.
std::string bindError(const std::function<void()>& f) {
    try {
        f();
    } catch (const nrbf::Error& e) {
        return e.what();
    }
    return "(no error)";
}

}  // namespace

// Compares whole streams, so ids, record order and null runs have to agree with Mono's as well as
// the values. A round trip alone would not notice a change made to writer and reader alike.
TEST(Serialize, WritesWhatMonoWrites) {
    P p{1.5f, "x", "", true, 2.0};
    EXPECT_EQ(nrbf::writeObject(pLayout(), p, kNames), fromHex(kMonoPDistinct));
    std::vector<Task> tasks{{1, 50, "a", 1, 2, 3, 4}, {2, -7, "b", 0, 0, 10, 0}};
    EXPECT_EQ(nrbf::writeList(taskLayout(), std::span<const Task>(tasks), kNames), fromHex(kMonoTasks2));
}

TEST(Serialize, FloatsSurviveBitForBit) {
    // Covers the sign of zero, a quiet NaN, infinity and the smallest subnormal. 16777217 is
    // 2^24+1, which a float can't hold, so the literal is already rounded to 16777216 before it is
    // written.
    for (float f : {-0.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                    std::numeric_limits<float>::denorm_min(), 16777217.0f, -3.4e38f}) {
        for (double d : {-0.0, std::numeric_limits<double>::signaling_NaN(), 1e-310, 0.1}) {
            P back = roundTrip(P{f, "", "", false, d});
            // Compares bits because == is false for NaN and true for 0.0 against -0.0, so it would
            // fail on the first and miss a lost sign on the second.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(back.coin), std::bit_cast<std::uint32_t>(f));
            EXPECT_EQ(std::bit_cast<std::uint64_t>(back.d), std::bit_cast<std::uint64_t>(d));
        }
    }
}

TEST(Serialize, TextsOfEveryLength) {
    // Lengths around the 7-bit steps of the length prefix, with multi-byte characters.
    for (std::size_t n : {0u, 1u, 127u, 128u, 16383u, 16384u, 70000u}) {
        std::string text(n, 'a');
        // Swaps four bytes for four, so the text keeps its length n. The prefix counts bytes, not
        // characters.
        if (n >= 4) text.replace(0, 4, "\xF0\x9F\x83\x8F");  // a playing card, 4 bytes
        P back = roundTrip(P{0, text, "\xE4\xBD\xA0\xE5\xA5\xBD", false, 0});
        EXPECT_EQ(back.a, text) << n;
        EXPECT_EQ(back.b, "\xE4\xBD\xA0\xE5\xA5\xBD");
    }
}

TEST(Serialize, ListsOfManySizes) {
    for (int n : {0, 1, 9, 1000}) {
        std::vector<Task> tasks;
        for (int i = 0; i < n; ++i) tasks.push_back({i, i * 50, "task " + std::to_string(i), i % 3, i, 10, i % 4});
        EXPECT_EQ(roundTrip(tasks), tasks) << n;
    }
}

TEST(Serialize, UnknownMembersAreSkippedAndMissingOnesKeepTheirStartValues) {
    // A later version's P: coin moved last, b and d gone from our class, "extra" new in ours.
    struct Q {
        std::string a;
        bool f = false;
        std::int32_t extra = 42;
        float coin = 0;
    };
    // Members are matched by name, so coin may come last here although the stream has it first.
    nrbf::ClassLayout<Q> layout("P", {{"a", &Q::a}, {"f", &Q::f}, {"extra", &Q::extra}, {"coin", &Q::coin}});
    nrbf::BindReport report;
    Q q = nrbf::readObject(nrbf::read(fromHex(kMonoPDistinct)), layout, kNames, report);
    EXPECT_EQ(q.a, "x");
    EXPECT_TRUE(q.f);
    EXPECT_EQ(q.coin, 1.5f);
    // The stream has no extra, so the initialiser's 42 has to survive binding.
    EXPECT_EQ(q.extra, 42);
    EXPECT_EQ(report.unknownMembers, (std::vector<std::string>{"b", "d"}));
    EXPECT_EQ(report.missingMembers, (std::vector<std::string>{"extra"}));
}

TEST(Serialize, StreamsOfAnotherLayoutAreRefused) {
    struct IntCoin {
        std::int32_t coin = 0;
    };
    nrbf::ClassLayout<IntCoin> intCoin("P", {{"coin", &IntCoin::coin}});
    nrbf::ClassLayout<Task> otherClass("OnlineRewardInfo", {{"id", &Task::id}});
    // Differs from kNames in the library alone, which shows that a matching class name is not
    // enough.
    nrbf::Names otherLibrary{"Other, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null", kNames.genericList};
    nrbf::BindReport report;
    auto player = nrbf::read(fromHex(kMonoPDistinct));
    auto tasks = nrbf::read(fromHex(kMonoTasks2));

    // The five calls cover a member of another type, a class from another library, a list read as
    // an object, a list of another item class, and an object read as a list.
    EXPECT_NE(bindError([&] { nrbf::readObject(player, intCoin, kNames, report); }).find("coin does not hold an Int32"),
              std::string::npos);
    EXPECT_NE(bindError([&] { nrbf::readObject(player, pLayout(), otherLibrary, report); }).find("expected class P"),
              std::string::npos);
    EXPECT_NE(bindError([&] { nrbf::readObject(tasks, pLayout(), kNames, report); }).find("expected class P"),
              std::string::npos);
    EXPECT_NE(bindError([&] { nrbf::readList(tasks, otherClass, kNames, report); }).find("expected a System.Collections"),
              std::string::npos);
    EXPECT_NE(bindError([&] { nrbf::readList(player, taskLayout(), kNames, report); }).find("expected a System.Collections"),
              std::string::npos);
}

TEST(Serialize, ListsWhoseSizeDisagreesWithTheirItems) {
    // Overwrites in place, so both patterns must have the same length. The result still has to
    // pass nrbf::read, because the disagreement lies in the values and not in the record
    // structure.
    auto patched = [](const char* stream, std::string_view from, std::string_view to) {
        auto bytes = fromHex(stream);
        auto a = fromHex(from), b = fromHex(to);
        auto it = std::search(bytes.begin(), bytes.end(), a.begin(), a.end());
        EXPECT_NE(it, bytes.end());
        std::copy(b.begin(), b.end(), it);
        return nrbf::read(bytes);
    };
    nrbf::BindReport report;
    // _size 5 with 4 slots; _size -1; a null slot inside the first three entries.
    auto tooLong = patched(kMonoTasks3, "09 03 00 00 00 03 00 00 00", "09 03 00 00 00 05 00 00 00");
    auto negative = patched(kMonoTasks3, "09 03 00 00 00 03 00 00 00", "09 03 00 00 00 FF FF FF FF");
    // Swaps the unused fourth slot with the third entry. _size stays 3, so the null now falls
    // inside the part of the array that counts.
    auto hole = patched(kMonoTasks3, "09 05 00 00 00 09 06 00 00 00 0A", "09 05 00 00 00 0A 09 06 00 00 00");
    for (auto* doc : {&tooLong, &negative}) {
        EXPECT_NE(bindError([&] { nrbf::readList(*doc, taskLayout(), kNames, report); }).find("_size is out of range"),
                  std::string::npos);
    }
    EXPECT_NE(bindError([&] { nrbf::readList(hole, taskLayout(), kNames, report); }).find("null entries"),
              std::string::npos);
}

// Every task of the list refers to one long text: each reference is a few bytes, each copy the
// whole text, so copying stops once the copies outgrow the stream.
TEST(Serialize, TextsReferredToOverAndOverAreNotCopiedWithoutEnd) {
    // Builds a list of n tasks in which the first one defines the text and the others refer to it.
    // The references to the tasks come before the tasks themselves, so their ids are fixed in
    // advance: n ids from first on, then textId right after them.
    auto sharing = [](std::int32_t n, std::size_t textSize) {
        nrbf::Writer w;
        nrbf::detail::writeListHead(w, kNames, "TaskInfo", n);
        const std::int32_t first = nrbf::detail::kItemsId + 1;
        for (std::int32_t i = 0; i < n; ++i) w.reference(first + i);
        const std::int32_t textId = first + n;
        for (std::int32_t i = 0; i < n; ++i) {
            // The first task carries the class description, and the later ones reuse it by naming
            // the first task's id.
            if (i == 0) w.classWithMetadata(first, taskLayout().metadata(), nrbf::detail::kLibraryId);
            else w.classWithId(first + i, first);
            // Values carry no names in the stream, so these writes have to keep the field order of
            // taskLayout().
            w.int32(i);
            w.int32(50);
            if (i == 0) w.string(textId, std::string(textSize, 'x'));
            else w.reference(textId);
            for (int k = 0; k < 4; ++k) w.int32(0);
        }
        w.messageEnd();
        return w.take();
    };
    nrbf::BindReport report;
    // The copies add up to 3,000 characters from a text stored once with 1,000; sharing on this
    // scale must still be accepted.
    EXPECT_EQ(nrbf::readList(nrbf::read(sharing(3, 1000)), taskLayout(), kNames, report).size(), 3u);
    // About 186 KB of stream would grow to 200 MB of text: 2,000 copies of 100,000 characters.
    const auto bytes = sharing(2000, 100000);
    EXPECT_NE(bindError([&] { nrbf::readList(nrbf::read(bytes), taskLayout(), kNames, report); })
                  .find("member missionDetails: the stream's texts repeat beyond its size"),
              std::string::npos);
}
