#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Appends bytes to a file that outside hands may have replaced: only a regular file (or a new one)
// is written, and a FIFO, device or directory in its place is refused without blocking. Returns
// what went wrong, naming the path, or an empty text when every byte was written.
std::string appendToRegularFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace engine
