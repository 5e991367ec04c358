#pragma once
#include <cstdint>
#include <span>
#include <string>

// Crash-safe replacement of save files and keeping damaged ones aside. Failures throw
// std::system_error naming the path.
namespace SaveFile {

// Writes a temporary file beside `path`, flushes it to the disk and renames it over `path`, so
// that at any moment `path` holds either its old content or the new one.
void WriteAtomically(const std::string& path, std::span<const std::uint8_t> bytes);

// Renames a damaged file to "<path>.damaged-<yyyyMMdd-HHmmss>" (plus "-N" when that exists) and
// returns the new name.
std::string MoveAside(const std::string& path);

}  // namespace SaveFile
