#pragma once
#include <atomic>
#include <filesystem>
#include <string>

namespace engine {

// The application's place on the machine: its persistent data directory, a device identifier made
// once per install and kept there, and the request to quit.
class Platform {
public:
    // Creates the directory if needed; the identifier is read from (or first written to)
    // dataDir/device-id.
    explicit Platform(std::filesystem::path dataDir);

    const std::filesystem::path& dataDir() const { return dataDir_; }
    const std::string& deviceId() const { return deviceId_; }
    void quit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

private:
    std::filesystem::path dataDir_;
    std::string deviceId_;
    std::atomic<bool> quit_{false};
};

}  // namespace engine
