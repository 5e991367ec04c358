#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/UniqueFd.h"

namespace engine {

// Appends to a file that outside hands may have replaced: only a regular file (or a new one) is
// written; a symbolic link, FIFO, device or directory in its place is refused without blocking. The file is
// opened at the first append and stays open for the next ones; a failed append closes it, so the
// one after opens the path again.
class AppendFile {
public:
    explicit AppendFile(std::filesystem::path path) : path_(std::move(path)) {}
    // What went wrong, naming the path, or an empty text when every byte was written.
    std::string append(std::string_view bytes);
    const std::filesystem::path& path() const { return path_; }

private:
    std::string open();

    std::filesystem::path path_;
    std::optional<UniqueFd> fd_;
};

}  // namespace engine
