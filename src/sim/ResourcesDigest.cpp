/*
 * Hashes the names and contents of the game's tables into one text, so two runs can compare their
 * tables by it, and reads the process's peak memory from the Linux status file.
 */
#include "sim/ResourcesDigest.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace sim {
namespace {

void Mix(std::uint64_t& hash, const std::string& bytes) {
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 0x100000001b3ULL;
    }
}

}  // namespace

std::string ResourcesDigest(const std::filesystem::path& resources) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(resources / "Config", ec))
        if (entry.is_regular_file()) files.push_back(entry.path());
    // A directory is listed in no fixed order, and the hash depends on order.
    std::sort(files.begin(), files.end());
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        // The closing zero byte keeps name and content apart: "ab" with "c" hashes differently
        // from "a" with "bc".
        Mix(hash, file.filename().string() + '\0');
        Mix(hash, std::string(std::istreambuf_iterator<char>(in), {}) + '\0');
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

double PeakRssMegabytes() {
    std::ifstream status("/proc/self/status");
    // The kernel gives the figure in kB: 204800 becomes 200.
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024;
    return 0;
}

}  // namespace sim
