/*
 * Remembers for each path the bytes last written and the file's identity at that moment, so that a
 * repeated save can be recognised. The three public functions share one map and hold the same
 * mutex for their whole run, the stat call included.
 */
#include "data/WrittenFiles.h"

#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

namespace WrittenFiles {
namespace {

// The identity of a file as stat sees it: replacing it (a rename over it, a removal and a new file)
// changes the inode, writing into it changes the size or the times.
struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{}, changed{};

    bool operator==(const Identity& o) const {
        // The nanoseconds count: a rewrite of equal size within the same second may differ in
        // nothing else.
        return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
               modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec &&
               changed.tv_nsec == o.changed.tv_nsec;
    }
};

bool identify(const std::string& path, Identity& out) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    out = {st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
    return true;
}

struct Written {
    Identity identity;
    std::vector<std::uint8_t> bytes;
};

std::mutex& guard() {
    static std::mutex m;
    return m;
}

std::map<std::string, Written>& written() {
    static std::map<std::string, Written> files;
    return files;
}

}  // namespace

bool Holds(const std::string& path, std::span<const std::uint8_t> bytes) {
    std::lock_guard lock(guard());
    auto it = written().find(path);
    // The bytes are compared first, in memory, so the file system is asked only when they match.
    if (it == written().end() || !std::equal(bytes.begin(), bytes.end(), it->second.bytes.begin(), it->second.bytes.end()))
        return false;
    Identity now;
    return identify(path, now) && now == it->second.identity;
}

void Remember(const std::string& path, std::span<const std::uint8_t> bytes) {
    std::lock_guard lock(guard());
    Identity identity;
    if (!identify(path, identity)) {
        // Without an identity an older entry could not be relied on; dropping it makes Holds
        // return false, so the next save writes.
        written().erase(path);
        return;
    }
    // The key is the path as spelled: "a" and "./a" are separate entries.
    written()[path] = {identity, {bytes.begin(), bytes.end()}};
}

void Forget(const std::string& path) {
    std::lock_guard lock(guard());
    written().erase(path);
}

}  // namespace WrittenFiles
