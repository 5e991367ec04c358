#pragma once
#include <unistd.h>

#include <utility>

namespace engine {

// Owns a POSIX file descriptor and closes it when it goes.
class UniqueFd {
public:
    explicit UniqueFd(int fd) : fd_(fd) {}
    ~UniqueFd() {
        if (fd_ >= 0) ::close(fd_);
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int get() const { return fd_; }
    // Hands the descriptor over, for a caller that closes it itself to see the result.
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

}  // namespace engine
