/*
 * Puts bytes on disk so that a kill leaves a whole file under the real name: the content is
 * written and flushed to a fresh temporary file, which is then renamed into place. WriteAtomically
 * chains WriteFlushed, the rename and SyncDirectory. A file's fsync covers its content but not its
 * name, so every rename here is followed by a directory flush, and that flush also runs the one
 * process-wide hook.
 */
#include "data/SaveFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/UniqueFd.h"
#include "engine/WallClock.h"

namespace SaveFile {
namespace {

[[noreturn]] void fail(const std::string& what, const std::string& path, int error) {
    throw std::system_error(error, std::generic_category(), what + " " + path);
}

void writeAll(int fd, std::span<const std::uint8_t> bytes, const std::string& path) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than it is offered: of 100 bytes, a return of 60 puts done at
        // 60 and the next turn offers the other 40.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail("cannot write", path, errno);
        }
        done += static_cast<std::size_t>(n);
    }
}

std::function<void()>& durableHook() {
    static std::function<void()> hook;
    return hook;
}

}  // namespace

void SyncDirectory(const std::string& path) {
    std::string dir = std::filesystem::path(path).parent_path().string();
    // A bare file name has an empty parent path, which open would refuse, so the current directory
    // is named instead.
    engine::UniqueFd fd(::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0) ::fsync(fd.get());
    if (durableHook()) durableHook()();
}

void WriteFlushed(const std::string& path, std::span<const std::uint8_t> bytes) {
    // A fresh file of our own: whatever stands at the name (a file a kill left, or a FIFO that
    // would block the open) goes first.
    const auto create = [&] { return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NONBLOCK | O_CLOEXEC, 0600); };
    int created = create();
    // O_EXCL reports a taken name as EEXIST instead of reusing the file. There is one retry; if
    // the name is taken again in between, the second create fails and that error is thrown.
    if (created < 0 && errno == EEXIST) {
        ::unlink(path.c_str());
        created = create();
    }
    engine::UniqueFd fd(created);
    if (fd.get() < 0) fail("cannot create", path, errno);
    try {
        writeAll(fd.get(), bytes, path);
        if (::fsync(fd.get()) != 0) fail("cannot flush", path, errno);
        // Closed by hand because close can report an error too; release() gives the descriptor up
        // first, so that it is closed once.
        if (::close(fd.release()) != 0) fail("cannot close", path, errno);
    } catch (...) {
        ::unlink(path.c_str());
        throw;
    }
}

void WriteAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
    const std::string temp = path + ".tmp";
    WriteFlushed(temp, bytes);
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        // The unlink below may overwrite errno, so the rename's own error is kept first.
        const int error = errno;
        ::unlink(temp.c_str());
        fail("cannot rename over", path, error);
    }
    SyncDirectory(path);
}

void SetDurableHook(std::function<void()> hook) { durableHook() = std::move(hook); }

std::string MoveAside(const std::string& path) {
    auto t = engine::WallClock::toLocal(engine::WallClock::now());
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    std::string base = path + ".damaged-" + stamp;
    std::string target = base;
    std::error_code ec;
    // The stamp counts whole seconds, so a second file set aside within the same second gets "-2",
    // the next "-3". On an error exists returns false, which ends the search.
    for (int n = 2; std::filesystem::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
    if (::rename(path.c_str(), target.c_str()) != 0) fail("cannot move aside", path, errno);
    SyncDirectory(target);
    return target;
}

}  // namespace SaveFile
