#include "engine/AppendFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

std::string AppendFile::open() {
    // Non-blocking, so that a FIFO without a reader fails at once instead of waiting for one; a
    // symbolic link is not followed, so that no write lands outside the folder the path names.
    const int fd =
        ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        if (errno == ELOOP) return path_.string() + " is a symbolic link";
        return "cannot open " + path_.string() + ": " + std::strerror(errno);
    }
    fd_.emplace(fd);
    struct stat st {};
    std::string error;
    if (::fstat(fd, &st) != 0) error = "cannot examine " + path_.string() + ": " + std::strerror(errno);
    else if (!S_ISREG(st.st_mode)) error = path_.string() + " is not a regular file";
    if (!error.empty()) fd_.reset();
    return error;
}

std::string AppendFile::append(std::string_view bytes) {
    if (!fd_)
        if (std::string error = open(); !error.empty()) return error;
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_->get(), bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            const std::string error = "cannot write " + path_.string() + ": " + std::strerror(errno);
            fd_.reset();
            return error;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
}

}  // namespace engine
