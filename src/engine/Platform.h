#pragma once
#include <atomic>
#include <filesystem>
#include <functional>
#include <string>

namespace engine {

// The application's place on the machine: its persistent data directory, a device identifier made
// once per install and kept there, the request to quit, and the system's offer to install the game
// as an app of its own where it makes one (a browser's install prompt).
class Platform {
public:
    // Creates the directory if needed; the identifier is read from (or first written to)
    // dataDir/device-id.
    explicit Platform(std::filesystem::path dataDir);

    const std::filesystem::path& dataDir() const { return dataDir_; }
    const std::string& deviceId() const { return deviceId_; }
    void quit() { quit_ = true; }
    bool quitRequested() const { return quit_; }
    // Set by the front end while the system offers the install (null: no offer); main thread only.
    void setInstallOffer(std::function<void()> install) { install_ = std::move(install); }
    bool installOffered() const { return bool(install_); }
    void install() {
        if (install_) install_();
    }

private:
    std::filesystem::path dataDir_;
    std::string deviceId_;
    std::atomic<bool> quit_{false};
    std::function<void()> install_;
};

}  // namespace engine
