/*
 * Takes an flock on a file in the data folder and keeps its descriptor open for as long as the
 * object lives. The constructor does all the work through take() and leaves the outcome in the
 * status and error text.
 */
#include "app/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace app {

DataFolderLock::DataFolderLock(const std::filesystem::path& dir) {
    status_ = take(dir);
    // take() can return with the file open but not locked; closing it here means an open
    // descriptor afterwards always stands for a held lock.
    if (status_ != Status::Held && fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

DataFolderLock::Status DataFolderLock::take(const std::filesystem::path& dir) {
    const auto fail = [&](const std::string& why) {
        error_ = "cannot lock the data folder " + dir.string() + ": " + why;
        return Status::Failed;
    };
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return fail(ec.message());
    // Not followed if it is a link, and not blocking if something else than a file stands there.
    const auto file = dir / kFileName;
    // An flock lives as long as any copy of its descriptor, so O_CLOEXEC keeps a program started
    // by exec from holding it on.
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd_ < 0) return fail(errno == ELOOP ? file.string() + " is a symbolic link" : std::strerror(errno));
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return fail(std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return fail(file.string() + " is not a regular file");
    int locked;
    // A signal may interrupt the call, which is then repeated; a lock held elsewhere returns
    // EWOULDBLOCK at once.
    do locked = ::flock(fd_, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked != 0 && errno == EWOULDBLOCK) {
        error_ = "another Twofold is using " + dir.string();
        return Status::Busy;
    }
    if (locked != 0) return fail(std::strerror(errno));
    return Status::Held;
}

DataFolderLock::~DataFolderLock() {
    // Closing releases the lock. The file stays: were it deleted, another process could lock a new
    // file of the same name while the old one was still held.
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace app
