#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// WAV files made for the sound tests.
namespace wav {

struct Format {
    std::uint16_t tag = 1;  // 1 PCM, 3 float
    std::uint16_t channels = 1;
    std::uint32_t rate = 22050;
    std::uint16_t bits = 16;
};

// A whole file around `data`; `declared` replaces the data chunk's size in its header when set.
std::string file(const Format& format, const std::string& data, std::int64_t declared = -1);
// The bytes of 16-bit samples.
std::string samples(const std::vector<std::int16_t>& values);
// A mono 16-bit tone at 22050 Hz of the given length, peaking at `amplitude`.
std::vector<std::int16_t> tone(double seconds, std::int16_t amplitude = 8000);
void write(const std::filesystem::path& path, const std::string& bytes);

// A folder of its own under the system's temporary folder, removed with what it holds at the end.
struct ScratchDir {
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path path;
};

}  // namespace wav
