/*
 * Reads a file whole into memory under a byte limit and reports the outcome as a status with a
 * message. The type and size checks run on the open descriptor, not on the path, so they describe
 * the very file that is then read. The size from fstat only sets the first buffer; the read loop
 * enforces the limit again.
 */
#include "engine/BoundedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/UniqueFd.h"

namespace engine {
namespace {

BoundedFile failure(BoundedFile::Status status, std::string error) {
    BoundedFile f;
    f.status = status;
    f.error = std::move(error);
    return f;
}

std::string tooLarge(const std::filesystem::path& path, std::size_t maxBytes) {
    return path.string() + " is larger than " + std::to_string(maxBytes) + " bytes, the most a file of its kind may hold";
}

}  // namespace

BoundedFile readBoundedFile(const std::filesystem::path& path, std::size_t maxBytes) {
    // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer.
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        const int e = errno;
        // A missing file is no failure: the default value has status Missing and an empty error,
        // so failed() is false.
        if (e == ENOENT) return {};
        return failure(BoundedFile::Status::Unreadable, "cannot open " + path.string() + ": " + std::strerror(e));
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        return failure(BoundedFile::Status::Unreadable, "cannot examine " + path.string() + ": " + std::strerror(errno));
    }
    if (!S_ISREG(st.st_mode)) {
        return failure(BoundedFile::Status::NotRegular, path.string() + " is not a regular file");
    }
    // Refuses by the reported size before a buffer of that size is allocated.
    if (st.st_size < 0 || static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        return failure(BoundedFile::Status::TooLarge, tooLarge(path, maxBytes));
    }
    BoundedFile f;
    f.status = BoundedFile::Status::Ok;
    // One byte more than allowed tells a file that grew since fstat.
    f.bytes.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t done = 0;
    for (;;) {
        // The buffer is full, so the file may hold more. With maxBytes 100 and a reported size of
        // 10, the buffer starts at 11, grows to min(101, 4118) = 101, and filling that gives
        // TooLarge.
        if (done == f.bytes.size()) {
            if (done > maxBytes) return failure(BoundedFile::Status::TooLarge, tooLarge(path, maxBytes));
            f.bytes.resize(std::min(maxBytes + 1, done * 2 + 4096));
        }
        const ssize_t n = ::read(fd.get(), f.bytes.data() + done, f.bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return failure(BoundedFile::Status::Unreadable, "cannot read " + path.string() + ": " + std::strerror(errno));
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    // Drops the spare byte and whatever a file that shrank left unfilled.
    f.bytes.resize(done);
    return f;
}

}  // namespace engine
