/* A full disk on demand, for the money run (LD_PRELOAD; no privileges needed).
 *
 * While the file TWOFOLD_FAIL_WRITES_FLAG names exists, every write into a file directly in the
 * folder TWOFOLD_FAIL_WRITES_DIR (a resolved path) fails with ENOSPC, except the SDK stand-in's
 * velkra-* files: they stand for the publisher's side, whose disk is not the player's. Each refused
 * write adds a byte to TWOFOLD_FAIL_WRITES_COUNT, when set. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

typedef ssize_t (*write_fn)(int, const void*, size_t);
typedef ssize_t (*writev_fn)(int, const struct iovec*, int);
typedef ssize_t (*pwrite_fn)(int, const void*, size_t, off_t);

static void* next(const char* name) { return dlsym(RTLD_NEXT, name); }

static int refused(int fd) {
    const char* flag = getenv("TWOFOLD_FAIL_WRITES_FLAG");
    const char* dir = getenv("TWOFOLD_FAIL_WRITES_DIR");
    struct stat st;
    if (!flag || !dir || stat(flag, &st) != 0) return 0;
    char link[64], target[PATH_MAX];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, target, sizeof target - 1);
    if (n <= 0) return 0;
    target[n] = '\0';
    const size_t len = strlen(dir);
    if (strncmp(target, dir, len) != 0 || target[len] != '/' || strchr(target + len + 1, '/')) return 0;
    if (strncmp(target + len + 1, "velkra-", 7) == 0) return 0;
    const char* count = getenv("TWOFOLD_FAIL_WRITES_COUNT");
    if (count) {
        const int out = open(count, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
        if (out >= 0) {
            ((write_fn)next("write"))(out, "x", 1);
            close(out);
        }
    }
    errno = ENOSPC;
    return 1;
}

ssize_t write(int fd, const void* buf, size_t count) { return refused(fd) ? -1 : ((write_fn)next("write"))(fd, buf, count); }

ssize_t writev(int fd, const struct iovec* iov, int n) { return refused(fd) ? -1 : ((writev_fn)next("writev"))(fd, iov, n); }

ssize_t pwrite(int fd, const void* buf, size_t count, off_t offset) {
    return refused(fd) ? -1 : ((pwrite_fn)next("pwrite"))(fd, buf, count, offset);
}

ssize_t pwrite64(int fd, const void* buf, size_t count, off_t offset) {
    return refused(fd) ? -1 : ((pwrite_fn)next("pwrite64"))(fd, buf, count, offset);
}
