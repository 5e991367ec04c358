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

// Writes and flushes `bytes` to a fresh file at `path` (whatever stood there goes first); the
// file is removed again when that fails. Nothing is renamed.
void WriteFlushed(const std::string& path, std::span<const std::uint8_t> bytes);

// Makes the renames and removals in the directory of `path` durable.
void SyncDirectory(const std::string& path);

// Called each time a change to the files has been made durable (after each directory flush), so
// that a host whose files live in memory until it copies them out (the browser's IndexedDB) copies
// them at once. Set it before the game starts; nullptr for none.
void SetDurableHook(std::function<void()> hook);

// Renames a damaged file to "<path>.damaged-<yyyyMMdd-HHmmss>" (plus "-N" when that exists) and
// returns the new name.
std::string MoveAside(const std::string& path);

}  // namespace SaveFile
