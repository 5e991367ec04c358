#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>

// Crash-safe replacement of save files and keeping damaged ones aside. Failures throw
// std::system_error naming the path.
namespace SaveFile {

// Writes a temporary file beside `path`, flushes it to the disk and renames it over `path`, so
// that at any moment `path` holds either its old content or the new one.
void WriteAtomically(const std::string& path, std::span<const std::uint8_t> bytes);

// Replaces several files as one: each new content is staged beside its file, a commit marker is
// written, then the staged files are renamed over theirs and the marker removed. A kill before the
// marker leaves every file old; after it, FinishTogether at the next start completes the renames.
struct StagedFile {
    std::string path;
    std::span<const std::uint8_t> bytes;
};
void WriteTogether(std::span<const StagedFile> files, const std::string& marker);
// Completes a WriteTogether that the marker says was committed, or drops the staged files of one
// that was not. Run before any of the files is read.
void FinishTogether(std::span<const std::string> paths, const std::string& marker);

// Called each time a change to the files has been made durable (after each directory flush), so
// that a host whose files live in memory until it copies them out (the browser's IndexedDB) copies
// them at once. Set it before the game starts; nullptr for none.
void SetDurableHook(std::function<void()> hook);

// Renames a damaged file to "<path>.damaged-<yyyyMMdd-HHmmss>" (plus "-N" when that exists) and
// returns the new name.
std::string MoveAside(const std::string& path);

}  // namespace SaveFile
