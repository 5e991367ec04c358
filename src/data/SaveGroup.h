#pragma once
#include <cstdint>
#include <span>
#include <string>

// Several save files replaced as one, only ever forward. A group has a random id: each new content
// is staged beside its file as "<file>.<id>.staged" and flushed; then the commit marker is written
// (atomically), naming the id and each file's name, size and digest; then the staged files are
// renamed over theirs and the marker removed. A kill before the marker leaves every file old;
// after it, Finish at the next load completes the renames. Failures throw std::system_error.
namespace SaveGroup {

struct StagedFile {
    std::string path;
    std::span<const std::uint8_t> bytes;
};

// All files in one directory, the marker's. A failure before the marker is written removes what
// this group staged; after it the group stands, and the next Finish completes it.
void Write(std::span<const StagedFile> files, const std::string& marker);

// Run before any of `paths` is read. Applies the group the marker names when the marker is a
// regular file naming it and every file of it is whole (staged as a regular file of the named size
// and digest, or already renamed), then removes the marker. Every other leftover of a group (staged
// files of `paths` of any other group, an unusable marker, the marker's ".tmp") is removed and
// logged; a marker that is not a regular file is moved aside.
void Finish(std::span<const std::string> paths, const std::string& marker);

}  // namespace SaveGroup
