#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Whole-file reads and crash-safe replacement of save files. Failures throw std::system_error
// naming the path.
namespace SaveFile {

// Writes a temporary file beside `path`, flushes it to the disk and renames it over `path`, so
// that at any moment `path` holds either its old content or the new one.
void WriteAtomically(const std::string& path, std::span<const std::uint8_t> bytes);

// The file's bytes, or nothing when it does not exist. Reads at most `maxBytes` + 1 bytes, so a
// caller tells a file too large to be ours by its size.
std::optional<std::vector<std::uint8_t>> Read(const std::string& path, std::size_t maxBytes);

// Renames a damaged file to "<path>.damaged-<yyyyMMdd-HHmmss>" (plus "-N" when that exists) and
// returns the new name.
std::string MoveAside(const std::string& path);

}  // namespace SaveFile
