#pragma once
#include <cstdint>
#include <span>
#include <string>

// What this process last wrote to each save file and made durable, so that a save of the same
// bytes again can be skipped: the file already holds them. A file counts as unchanged only while
// it is still the one written (same inode, size and change times); anything else that happened to
// the path since (another writer, a removal, a file moved aside or put back by a grouped save) or a
// write that failed makes the next save write again. Safe to call from any thread.
namespace WrittenFiles {

// True when `path` still holds exactly `bytes` from this process's last durable write of it.
bool Holds(const std::string& path, std::span<const std::uint8_t> bytes);
// After `bytes` were written to `path` and made durable.
void Remember(const std::string& path, std::span<const std::uint8_t> bytes);
// When the path's content is no longer known (a failed or interrupted write, a move aside).
void Forget(const std::string& path);

}  // namespace WrittenFiles
