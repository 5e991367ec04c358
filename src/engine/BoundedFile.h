#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

// One read of a whole file that outside hands may have replaced: only a regular file is read
// (a FIFO, a device or a directory in its place is refused without blocking), and never more
// than `maxBytes`.
struct BoundedFile {
    enum class Status { Ok, Missing, NotRegular, TooLarge, Unreadable };

    Status status = Status::Missing;
    std::string bytes;  // the content, when Ok
    std::string error;  // what went wrong, naming the path; empty when Ok or Missing

    bool ok() const { return status == Status::Ok; }
    // The file is there but could not be used.
    bool failed() const { return status != Status::Ok && status != Status::Missing; }
};

BoundedFile readBoundedFile(const std::filesystem::path& path, std::size_t maxBytes);

// Size limits of the kinds of file the game reads.
namespace FileLimit {
constexpr std::size_t kSaveFile = 4u << 20;    // the player file and the three lists
constexpr std::size_t kTable = 1u << 20;       // a configuration table
constexpr std::size_t kLayout = 1u << 20;      // a layout
constexpr std::size_t kSettings = 64u << 10;   // a small JSON settings file (SDK keys, host settings)
constexpr std::size_t kGearList = 1u << 20;    // the coin redemption gear list
constexpr std::size_t kDeviceId = 256;         // the device id file
constexpr std::size_t kScript = 4u << 20;      // a console script
constexpr std::size_t kLedger = 64u << 20;     // the SDK stand-in's cash-out ledger, one line a request
constexpr std::size_t kSound = 8u << 20;       // a sound clip (WAV): three minutes of mono 16-bit at 22050 Hz
constexpr std::size_t kSprite = 1u << 20;      // an SVG sprite (the largest shipped one is 16 KB)
constexpr std::size_t kFont = 16u << 20;       // a TrueType face (DejaVu Sans is 0.75 MB)
}  // namespace FileLimit

}  // namespace engine
