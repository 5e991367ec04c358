#pragma once
#include <signal.h>
#include <sys/resource.h>

// While it lives, no file of this process grows past `bytes` (writes fail with EFBIG, as on a full
// disk), without privileges: the file size limit, with its signal ignored.
class FullDisk {
public:
    explicit FullDisk(rlim_t bytes = 0) {
        previousSignal_ = ::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit full = previous_;
        full.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &full);
    }
    ~FullDisk() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        ::signal(SIGXFSZ, previousSignal_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit previous_{};
    void (*previousSignal_)(int) = nullptr;
};
