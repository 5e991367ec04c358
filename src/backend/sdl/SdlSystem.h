#pragma once
#include <memory>
#include <string>

namespace backend {

// SDL's video, image and font parts for the life of the front end (sound opens on its own, in
// SdlAudio). Offscreen uses SDL's offscreen video driver and software renderer, whatever the
// environment says: screenshots never need a display. Without it, SDL's fallback to a driver
// with no display is refused unless SDL_VIDEODRIVER asks for it (benchmarks under no display).
class SdlSystem {
public:
    static std::unique_ptr<SdlSystem> start(bool offscreen, std::string& error);
    ~SdlSystem();
    SdlSystem(const SdlSystem&) = delete;
    SdlSystem& operator=(const SdlSystem&) = delete;

private:
    SdlSystem() = default;
};

}  // namespace backend
