#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

// A folder of this fuzzing process's own (on tmpfs when there is one), for targets whose input
// reaches the game as a file: the bytes go through the same file layer and size checks as a player's.
namespace fuzz {

const std::filesystem::path& scratchDirectory();

// Writes the input to `name` below the scratch folder, making its parent folders, and returns its path.
std::filesystem::path writeInput(const std::string& name, const std::uint8_t* data, std::size_t size);

// Empties the scratch folder, so every input starts from the same state.
void clearScratch();

}  // namespace fuzz
