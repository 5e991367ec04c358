#pragma once
#include <SDL.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "backend/sdl/ChannelMixer.h"
#include "engine/Audio.h"

namespace backend {

// The engine's sound device on SDL's audio output: SDL's callback pulls the mix of a ChannelMixer,
// every change from the game's thread is made under the device's lock. Clips are loaded once and kept;
// one that cannot be read is logged once and plays nothing.
class SdlAudio : public engine::AudioDevice {
public:
    // Opens the default output, pulling `bufferSamples` at a time; nullptr, with the reason in
    // `error`, when there is none.
    static std::unique_ptr<SdlAudio> open(std::string& error, int bufferSamples = 512);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    int openChannel() override;
    void play(int channel, const std::filesystem::path& clip, bool loop, float volume) override;
    void pause(int channel) override;
    void resume(int channel) override;
    void stop(int channel) override;
    void setVolume(int channel, float volume) override;
    bool isPlaying(int channel) const override;
    bool audible() const;

private:
    // Holds the device's lock for a scope: the callback neither runs nor starts meanwhile.
    class Lock {
    public:
        explicit Lock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
        ~Lock() { SDL_UnlockAudioDevice(device_); }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        SDL_AudioDeviceID device_;
    };

    SdlAudio() = default;
    static void SDLCALL fill(void* mixer, Uint8* stream, int bytes);
    // The clip's samples, loaded at its first play; null for a clip that cannot be played.
    const ChannelMixer::Samples* clip(const std::filesystem::path& file);

    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec spec_{};
    ChannelMixer mixer_;  // read by the callback
    // Kept for the device's life: a channel's clip is read by the callback. Null for clips that failed.
    std::map<std::filesystem::path, std::unique_ptr<const ChannelMixer::Samples>> clips_;
};

}  // namespace backend
