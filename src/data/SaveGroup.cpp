/*
 * Replaces several files as one unit, and completes or clears away what an interrupted replacement
 * left behind. Write stages the contents, commits them with a marker and renames them into place;
 * Finish reads that marker, checks the files it names and does the renames still due. The marker's
 * text is the only record passed from one to the other, so markerText and parseMarker must change
 * together. The directory flushes between the steps fix their order on disk: staged files, marker,
 * renames, removal of the marker.
 */
#include "data/SaveGroup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sstream>
#include <system_error>
#include <vector>

#include "data/Id64.h"
#include "data/SaveFile.h"
#include "engine/BoundedFile.h"
#include "engine/Log.h"
#include "engine/UniqueFd.h"

namespace SaveGroup {
namespace {

// parseMarker compares this whole line. After a change to it, a marker written with the old line
// counts as unusable, and Finish removes it and its staged files instead of completing the group.
constexpr std::string_view kMarkerHeader = "twofold save group 1";
constexpr std::size_t kMarkerLimit = 64u << 10;

[[noreturn]] void fail(const std::string& what, const std::string& path, int error) {
    throw std::system_error(error, std::generic_category(), what + " " + path);
}

// FNV-1a: enough to tell a staged file that is not the one the marker names.
std::uint64_t digestOf(std::span<const std::uint8_t> bytes) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    // The product wraps modulo 2^64, which is defined for unsigned types. Empty content yields the
    // starting value, so an empty file has a digest as well.
    for (std::uint8_t b : bytes) h = (h ^ b) * 0x100000001b3ull;
    return h;
}

// Never empty: for a bare file name it gives ".", so that dir + "/" + name does not turn into a
// path at the root.
std::string directoryOf(const std::string& path) {
    const std::string dir = std::filesystem::path(path).parent_path().string();
    return dir.empty() ? "." : dir;
}

std::string nameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// The staged file sits in its target's directory because rename cannot cross file systems. Finish
// finds leftovers by this shape, the file's name, a dot, and ".staged" at the end.
std::string stagedName(const std::string& path, const std::string& id) { return path + "." + id + ".staged"; }

struct Member {
    std::string name;
    std::uint64_t size = 0, digest = 0;
};

struct Group {
    std::string id;
    std::vector<Member> members;
};

// One line for each member, such as "a.dat 5 " and the digest in hex for a file of five bytes.
// parseMarker splits the line at whitespace, so the file names must contain none.
std::string markerText(const Group& group) {
    std::string text = std::string(kMarkerHeader) + "\nid " + group.id + "\n";
    for (const Member& m : group.members) text += m.name + " " + std::to_string(m.size) + " " + Hex64(m.digest) + "\n";
    return text;
}

// The group a marker's text names, when it names one of files among `names` only.
std::optional<Group> parseMarker(const std::string& text, const std::vector<std::string>& names) {
    std::istringstream in(text);
    std::string line, word;
    if (!std::getline(in, line) || line != kMarkerHeader) return std::nullopt;
    Group group;
    // The id is stored and checked in one step; it has to be well formed because it becomes part
    // of the staged files' names.
    if (!std::getline(in, line) || line.rfind("id ", 0) != 0 || !IsHex64(group.id = line.substr(3))) return std::nullopt;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        Member m;
        std::string digest, rest;
        // The second extraction has to fail: a fourth word on the line makes the whole marker
        // unusable, as does a blank line or a missing field.
        if (!(fields >> m.name >> m.size >> digest) || (fields >> rest) || !IsHex64(digest)) return std::nullopt;
        m.digest = std::stoull(digest, nullptr, 16);
        // The list holds bare file names, so a name with a directory in it matches none of them
        // and the group stays within the marker's directory.
        if (std::find(names.begin(), names.end(), m.name) == names.end()) return std::nullopt;
        for (const Member& other : group.members)
            if (other.name == m.name) return std::nullopt;
        group.members.push_back(m);
    }
    if (group.members.empty()) return std::nullopt;
    return group;
}

// True when `path` is a regular file (not a link to one) of exactly the member's size and digest.
bool holds(const std::string& path, const Member& m) {
    // O_NOFOLLOW refuses a link, and O_NONBLOCK keeps the open from waiting on a FIFO. The type
    // and size are then asked of the opened descriptor, so they describe the very file that is
    // read.
    engine::UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<std::uint64_t>(st.st_size) != m.size || m.size > engine::FileLimit::kSaveFile)
        return false;
    // One byte more than expected, to notice a file that grew after fstat. For a size of 5 the
    // buffer has 6 bytes: a file of 5 ends with done at 5, while a grown one reaches 6 and is
    // refused.
    std::vector<std::uint8_t> bytes(m.size + 1);
    std::size_t done = 0;
    for (ssize_t n; done < bytes.size(); done += static_cast<std::size_t>(n)) {
        n = ::read(fd.get(), bytes.data() + done, bytes.size() - done);
        // An interrupted read counts as zero bytes, so the loop's increment adds nothing and the
        // read is repeated. On any other error the break skips the increment, so -1 is never added
        // to done.
        if (n < 0 && errno == EINTR) n = 0;
        else if (n <= 0) break;
    }
    return done == m.size && digestOf(std::span(bytes).first(m.size)) == m.digest;
}

void removeLeftover(const std::string& path, const std::string& what) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    if (ec) engine::Log::error("save group: cannot remove " + what + " " + path + ": " + ec.message());
    else engine::Log::warning("save group: removed " + what + " " + path);
}

// The group the marker names, or nothing; an unusable marker goes (a regular one is removed, any
// other kind of file is moved aside, since it may not be ours to delete).
std::optional<Group> readMarker(const std::string& marker, const std::vector<std::string>& names) {
    struct stat st {};
    // lstat looks at a link itself, so a marker that links to a regular file is moved aside like
    // any other odd kind. After a completed save there is normally no marker, and this returns at
    // once.
    if (::lstat(marker.c_str(), &st) != 0) return std::nullopt;
    if (!S_ISREG(st.st_mode)) {
        const std::string kept = SaveFile::MoveAside(marker);
        engine::Log::error("save group: " + marker + " is not a regular file and commits nothing; kept as " + kept);
        return std::nullopt;
    }
    const engine::BoundedFile file = engine::readBoundedFile(marker, kMarkerLimit);
    std::optional<Group> group = file.ok() ? parseMarker(file.bytes, names) : std::nullopt;
    if (!group) {
        removeLeftover(marker, "a marker that names no whole group:");
        SaveFile::SyncDirectory(marker);
    }
    return group;
}

// Renames the group's staged files over theirs, when every member is whole.
bool apply(const Group& group, const std::string& dir) {
    // All members are checked before the first rename, so a group with one bad member changes
    // nothing here. With files A and B and a kill after A's rename, A's target already holds its
    // new content and only B enters this list.
    std::vector<const Member*> staged;
    for (const Member& m : group.members) {
        const std::string target = dir + "/" + m.name;
        if (holds(stagedName(target, group.id), m)) staged.push_back(&m);
        else if (!holds(target, m)) {
            engine::Log::error("save group " + group.id + ": " + m.name + " is not whole; the group is dropped");
            return false;
        }
    }
    for (const Member* m : staged) {
        const std::string target = dir + "/" + m->name;
        // A failure throws out of Finish while the marker still stands, so the next run can take
        // up the remaining renames.
        if (::rename(stagedName(target, group.id).c_str(), target.c_str()) != 0) fail("cannot rename over", target, errno);
    }
    if (!staged.empty()) engine::Log::info("save group " + group.id + ": an interrupted save was completed");
    return true;
}

}  // namespace

void Write(std::span<const StagedFile> files, const std::string& marker) {
    // A marker without members would be refused by parseMarker, so an empty group writes none.
    if (files.empty()) return;
    Group group{Hex64(RandomId64()), {}};
    std::vector<std::string> staged;
    const auto dropStaged = [&] {
        for (const std::string& s : staged) ::unlink(s.c_str());
        SaveFile::SyncDirectory(marker);
    };
    try {
        for (const StagedFile& file : files) {
            const std::string name = stagedName(file.path, group.id);
            SaveFile::WriteFlushed(name, file.bytes);
            // Listed only once WriteFlushed has returned, since a failed write removes its own
            // file. The index matches that of files, which the renames below depend on.
            staged.push_back(name);
            group.members.push_back({nameOf(file.path), file.bytes.size(), digestOf(file.bytes)});
        }
        // The staged names must be on disk before the marker is; otherwise a power loss could
        // leave a marker naming files that are not there.
        SaveFile::SyncDirectory(marker);
        const std::string text = markerText(group);
        SaveFile::WriteAtomically(marker, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    } catch (...) {
        dropStaged();
        throw;
    }
    // Committed: from here on the group only moves forward.
    for (std::size_t i = 0; i < files.size(); ++i)
        if (::rename(staged[i].c_str(), files[i].path.c_str()) != 0) fail("cannot rename over", files[i].path, errno);
    // The renames must be durable before the marker goes, or a power loss could bring back an old
    // file with nothing left to complete the group.
    SaveFile::SyncDirectory(marker);
    // The files are all new; a marker left behind is checked and removed by the next load.
    if (::unlink(marker.c_str()) != 0) engine::Log::warning("save group: cannot remove " + marker + ": " + std::strerror(errno));
}

void Finish(std::span<const std::string> paths, const std::string& marker) {
    const std::string dir = directoryOf(marker);
    std::vector<std::string> names;
    for (const std::string& path : paths) names.push_back(nameOf(path));

    // WriteAtomically builds the marker under this name, so a file still here was never renamed
    // and commits nothing.
    if (struct stat st {}; ::lstat((marker + ".tmp").c_str(), &st) == 0)
        removeLeftover(marker + ".tmp", "the half-written marker");
    if (const std::optional<Group> group = readMarker(marker, names)) {
        // The result is not needed: applied or dropped, the group is finished with and its marker
        // goes. The staged files of a dropped group are then cleared by the sweep below.
        apply(*group, dir);
        SaveFile::SyncDirectory(marker);
        if (::unlink(marker.c_str()) != 0) fail("cannot remove", marker, errno);
        SaveFile::SyncDirectory(marker);
    }
    // Whatever staged file is left belongs to no group that can still be applied.
    std::error_code ec;
    bool removed = false;
    // When the directory cannot be opened, ec is set and the iterator equals the end, so the body
    // is skipped and the error is logged after the loop.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        // 7 is the length of ".staged". The size test comes first because name.size() - 7 would
        // wrap round for a shorter name.
        if (name.size() < 7 || name.compare(name.size() - 7, 7, ".staged") != 0) continue;
        // The dot after the name keeps files apart: a leftover of "a.dat2" does not begin with
        // "a.dat.".
        for (const std::string& file : names)
            if (name.rfind(file + ".", 0) == 0) {
                removeLeftover(entry.path().string(), "the leftover");
                removed = true;
                break;
            }
    }
    if (ec) engine::Log::error("save group: cannot look for leftovers in " + dir + ": " + ec.message());
    if (removed) SaveFile::SyncDirectory(marker);
}

}  // namespace SaveGroup
