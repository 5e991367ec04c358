#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/Audio.h"

namespace backend {

// The sound device without a speaker: it keeps what was played, and a clip "plays" for its length
// (read from the WAV header) in the virtual time it is advanced by.
class RecordingAudio : public engine::AudioDevice {
public:
    struct Played {
        int channel;
        std::string clip;  // file name without folder, "" when the clip was missing
        bool loop;
        float volume;
        double at;  // device time
    };

    int openChannel() override { return nextChannel_++; }
    void play(int channel, const std::filesystem::path& clip, bool loop, float volume) override;
    void pause(int channel) override;
    void resume(int channel) override;
    void stop(int channel) override;
    void setVolume(int channel, float volume) override;
    bool isPlaying(int channel) const override;
    void advance(double seconds) override;

    const std::vector<Played>& played() const { return played_; }
    float volume(int channel) const;

    // Seconds of sound in a PCM WAV file; 0 when it cannot be read.
    static double wavSeconds(const std::filesystem::path& file);

private:
    struct Channel {
        bool playing = false, paused = false, loop = false;
        double left = 0;
        float volume = 1;
    };
    std::map<int, Channel> channels_;
    std::vector<Played> played_;
    std::map<std::filesystem::path, double> lengths_;
    double now_ = 0;
    int nextChannel_ = 0;
};

}  // namespace backend
