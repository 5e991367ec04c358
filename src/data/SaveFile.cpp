#include "data/SaveFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/WallClock.h"

namespace SaveFile {
namespace {

[[noreturn]] void fail(const std::string& what, const std::string& path, int error) {
    throw std::system_error(error, std::generic_category(), what + " " + path);
}

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

void writeAll(int fd, std::span<const std::uint8_t> bytes, const std::string& path) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail("cannot write", path, errno);
        }
        done += static_cast<std::size_t>(n);
    }
}

// Makes the rename itself durable.
void syncDirectory(const std::string& path) {
    std::string dir = std::filesystem::path(path).parent_path().string();
    Fd fd(::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0) ::fsync(fd.get());
}

}  // namespace

void WriteAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
    const std::string temp = path + ".tmp";
    Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (fd.get() < 0) fail("cannot create", temp, errno);
    try {
        writeAll(fd.get(), bytes, temp);
        if (::fsync(fd.get()) != 0) fail("cannot flush", temp, errno);
        if (::close(fd.release()) != 0) fail("cannot close", temp, errno);
        if (::rename(temp.c_str(), path.c_str()) != 0) fail("cannot rename over", path, errno);
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
    syncDirectory(path);
}

std::string MoveAside(const std::string& path) {
    auto t = engine::WallClock::toLocal(engine::WallClock::now());
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    std::string base = path + ".damaged-" + stamp;
    std::string target = base;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
    if (::rename(path.c_str(), target.c_str()) != 0) fail("cannot move aside", path, errno);
    return target;
}

}  // namespace SaveFile
