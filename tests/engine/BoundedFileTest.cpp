/*
 * Reads files through a size limit and checks what comes back for good, oversized, missing and
 * unsuitable ones, then does the same kind of check on the file in which Platform keeps its device
 * id. Every test works in its own temporary directory, made in SetUp and removed in TearDown. A
 * read's outcome is its status; the error text is filled for failures, and a missing file is not
 * one of them. The device id tests build several Platform objects on one directory, because a kept
 * id shows when a later object returns it.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/BoundedFile.h"
#include "engine/Platform.h"

namespace {

using Status = engine::BoundedFile::Status;

class BoundedFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's in place, so it needs a writable buffer, and
        // dir is taken from it afterwards. If it fails, the test body does not run.
        std::string pattern = (std::filesystem::temp_directory_path() / "twofold-read-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // The stream is a temporary that closes at the end of its statement, so the content is on file
    // before the path is returned. Binary mode keeps the length exact, which the limits depend on.
    std::filesystem::path file(const std::string& name, const std::string& content) const {
        std::ofstream(dir / name, std::ios::binary) << content;
        return dir / name;
    }

    std::filesystem::path dir;
};

TEST_F(BoundedFileTest, ReadsARegularFileUpToItsLimit) {
    // The limit is inclusive: 10 bytes pass a limit of 10, and the eleventh makes the file
    // TooLarge with no bytes handed out, not a cut copy.
    auto ten = engine::readBoundedFile(file("ten", "0123456789"), 10);
    EXPECT_EQ(ten.status, Status::Ok);
    EXPECT_EQ(ten.bytes, "0123456789");
    EXPECT_TRUE(ten.error.empty());
    EXPECT_EQ(engine::readBoundedFile(file("empty", ""), 10).status, Status::Ok);

    auto eleven = engine::readBoundedFile(file("eleven", "0123456789A"), 10);
    EXPECT_EQ(eleven.status, Status::TooLarge);
    EXPECT_TRUE(eleven.bytes.empty());
    EXPECT_EQ(eleven.error, (dir / "eleven").string() + " is larger than 10 bytes, the most a file of its kind may hold");

    auto missing = engine::readBoundedFile(dir / "none", 10);
    EXPECT_EQ(missing.status, Status::Missing);
    EXPECT_FALSE(missing.failed());
    EXPECT_TRUE(missing.error.empty());
}

// None of these may block or read without end.
TEST_F(BoundedFileTest, AnythingButARegularFileIsRefusedAtOnce) {
    // Opening a FIFO for reading normally waits for a writer, /dev/zero has no end, and /dev/null
    // would pass for an empty file. The links are judged by what they point to.
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "directory");
    std::filesystem::create_symlink("/dev/zero", dir / "zero");
    std::filesystem::create_symlink("/dev/null", dir / "null");
    for (const char* name : {"fifo", "directory", "zero", "null"}) {
        SCOPED_TRACE(name);
        auto read = engine::readBoundedFile(dir / name, 1u << 20);
        EXPECT_EQ(read.status, Status::NotRegular);
        EXPECT_TRUE(read.failed());
        EXPECT_EQ(read.error, (dir / name).string() + " is not a regular file");
    }
}

TEST_F(BoundedFileTest, AFileThatCannotBeOpenedIsUnreadable) {
    // A path through a regular file cannot be opened, whoever runs the test.
    auto read = engine::readBoundedFile(file("plain", "x") / "below", 10);
    // The name does not exist, yet the answer is not Missing: a path that runs through a file is a
    // failure and carries the system's reason.
    EXPECT_EQ(read.status, Status::Unreadable);
    EXPECT_EQ(read.error, "cannot open " + (dir / "plain" / "below").string() + ": Not a directory");
}

}  // namespace

namespace {

// The device id: a FIFO or a huge file in its place is left alone and does not block; a FIFO at
// the temporary name does not block the first write.
TEST_F(BoundedFileTest, TheDeviceIdFileNeitherBlocksNorIsOverwrittenWhenUnreadable) {
    ASSERT_EQ(mkfifo((dir / "device-id").c_str(), 0600), 0);
    const engine::Platform withFifo(dir);
    // The id has its full length although it could be neither read from nor stored at this name.
    EXPECT_EQ(withFifo.deviceId().size(), 36u);
    EXPECT_EQ(std::filesystem::status(dir / "device-id").type(), std::filesystem::file_type::fifo);
    std::filesystem::remove(dir / "device-id");

    ASSERT_EQ(mkfifo((dir / "device-id.tmp").c_str(), 0600), 0);
    // Built before the second object, so an equal id there can come only from the file the first
    // one wrote past the FIFO.
    const engine::Platform first(dir);
    EXPECT_EQ(engine::Platform(dir).deviceId(), first.deviceId()) << "the id was kept";
}

// A disk too full for the id (here: a file size limit below it) keeps no part of one.
TEST_F(BoundedFileTest, AnIdThatCannotBeWrittenWholeIsNotKept) {
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // Writing past the size limit raises SIGXFSZ, which ends the process by default; ignored, it
    // lets the write fail with an error instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    // Ten bytes hold part of a 36-character id. The hard limit stays as it was, so the soft one
    // can be raised again without privileges.
    small.rlim_cur = 10;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The id is made and its write tried during construction, while the limit holds; deviceId() is
    // asked after the limit is lifted.
    const engine::Platform full(dir);
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(full.deviceId().size(), 36u);
    EXPECT_FALSE(std::filesystem::exists(dir / "device-id")) << "a part of an id was kept";
    EXPECT_FALSE(std::filesystem::exists(dir / "device-id.tmp"));
    EXPECT_EQ(engine::Platform(dir).deviceId().size(), 36u);
    EXPECT_TRUE(std::filesystem::exists(dir / "device-id")) << "written once there was room";
}

}  // namespace
