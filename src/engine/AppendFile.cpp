#include "engine/AppendFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/UniqueFd.h"

namespace engine {

std::string appendToRegularFile(const std::filesystem::path& path, std::string_view bytes) {
    // Non-blocking, so that a FIFO without a reader fails at once instead of waiting for one.
    UniqueFd fd(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600));
    if (fd.get() < 0) return "cannot open " + path.string() + ": " + std::strerror(errno);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return "cannot examine " + path.string() + ": " + std::strerror(errno);
    if (!S_ISREG(st.st_mode)) return path.string() + " is not a regular file";
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd.get(), bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return "cannot write " + path.string() + ": " + std::strerror(errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
}

}  // namespace engine
