/*
 * Builds WAV files in memory as byte strings, number by number, and writes them into scratch
 * folders that remove themselves.
 */
#include "WavFixture.h"

#include <cmath>
#include <fstream>
#include <random>

namespace wav {
namespace {

// Appends the low `bytes` bytes of v, lowest first, whatever the machine's own order: 22050
// (0x5622) in two bytes is 22 56.
void put(std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += char((v >> (8 * i)) & 0xff);
}

}  // namespace

std::string file(const Format& f, const std::string& data, std::int64_t declared) {
    std::string out = "RIFF";
    // 36 is "WAVE" (4), the fmt chunk (8 + 16) and the data chunk's header (8).
    put(out, std::uint32_t(36 + data.size()), 4);
    out += "WAVEfmt ";
    put(out, 16, 4), put(out, f.tag, 2), put(out, f.channels, 2), put(out, f.rate, 4);
    put(out, f.rate * f.channels * f.bits / 8, 4), put(out, f.channels * f.bits / 8, 2), put(out, f.bits, 2);
    out += "data";
    // A negative `declared` means the true size. The RIFF size above stays true either way.
    put(out, declared >= 0 ? std::uint32_t(declared) : std::uint32_t(data.size()), 4);
    return out + data;
}

std::string samples(const std::vector<std::int16_t>& values) {
    std::string out;
    for (std::int16_t v : values) put(out, std::uint16_t(v), 2);
    return out;
}

std::vector<std::int16_t> tone(double seconds, std::int16_t amplitude) {
    std::vector<std::int16_t> out(std::size_t(seconds * 22050));
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = std::int16_t(std::lround(amplitude * std::sin(i * 0.1)));
    return out;
}

void write(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

namespace {

std::filesystem::path freshFolder() {
    std::random_device rd;
    auto dir = std::filesystem::temp_directory_path() / ("twofold-sound-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace

ScratchDir::ScratchDir() : path(freshFolder()) {}

ScratchDir::~ScratchDir() {
    // Taking an error_code keeps a failed removal from throwing out of the destructor, which would
    // end the program.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

}  // namespace wav
