/*
 * Gives each process a folder named after its pid and writes inputs below it. The folder is made
 * on the first call that asks for it and removed when the static holding it is destroyed at normal
 * exit; abort() skips that step.
 */
#include "FuzzScratch.h"

#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace fuzz {
namespace {

struct Scratch {
    std::filesystem::path dir;
    Scratch() {
        std::error_code ec;
        const std::filesystem::path shm = "/dev/shm";
        // With an error code, a failed check counts as "no such folder" and selects the temp
        // folder instead of throwing.
        const auto base = std::filesystem::is_directory(shm, ec) ? shm : std::filesystem::temp_directory_path();
        dir = base / ("twofold-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

Scratch& scratch() {
    static Scratch s;
    return s;
}

}  // namespace

const std::filesystem::path& scratchDirectory() { return scratch().dir; }

std::filesystem::path writeInput(const std::string& name, const std::uint8_t* data, std::size_t size) {
    const auto file = scratchDirectory() / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // A failed open or write shows here too, so no target goes on with a truncated input.
    if (!out.flush()) std::abort();
    return file;
}

void clearScratch() {
    // Only the entries go: the folder itself is created once per process.
    for (const auto& entry : std::filesystem::directory_iterator(scratchDirectory()))
        std::filesystem::remove_all(entry.path());
}

}  // namespace fuzz
