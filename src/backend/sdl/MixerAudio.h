#pragma once
#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"

namespace backend {

// The engine's sound device over SDL_mixer: each channel the engine opens is one mixer channel; clips
// are loaded once and kept. A clip that cannot be read is logged once and plays nothing.
class MixerAudio : public engine::AudioDevice {
public:
    // Opens the default output; nullptr, with the reason in `error`, when there is none.
    static std::unique_ptr<MixerAudio> open(std::string& error);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    int openChannel() override;
    void play(int channel, const std::filesystem::path& clip, bool loop, float volume) override;
    void pause(int channel) override;
    void resume(int channel) override;
    void stop(int channel) override;
    void setVolume(int channel, float volume) override;
    bool isPlaying(int channel) const override;

private:
    MixerAudio() = default;
    Mix_Chunk* chunk(const std::filesystem::path& clip);
    bool valid(int channel) const { return channel >= 0 && channel < opened_; }

    std::map<std::filesystem::path, Mix_Chunk*> chunks_;  // null for clips that failed
    int opened_ = 0, allocated_ = 0;
    // Paused channels, by channel: SDL_mixer marks a pause with the time it came, and a pause in the
    // first millisecond after start (time 0) reads as none.
    std::vector<bool> paused_;
};

}  // namespace backend
