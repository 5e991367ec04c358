#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace backend {

// The sound channels and their sum: each channel plays one clip, already in the output's format, at
// its own volume, once or looped; mixing adds them with saturation. Plain arithmetic on buffers, so it
// runs in the audio device's callback (it never allocates there) and is tested without a device. The
// owner serialises calls: the device glue holds the device's lock around every change.
class ChannelMixer {
public:
    using Samples = std::vector<std::int16_t>;

    // A new silent channel's index; the first is 0.
    int addChannel();
    int channelCount() const { return int(channels_.size()); }

    // Plays `clip` on the channel from its start, replacing what played there; the clip must outlive
    // its playing. A clip without samples plays nothing.
    void start(int channel, const Samples& clip, bool loop, float volume);
    void stop(int channel);
    // A paused channel keeps its place and is not playing; start and stop clear the pause.
    void pause(int channel);
    void resume(int channel);
    void setVolume(int channel, float volume);  // 0 (silent) to 1 (as recorded)
    bool isPlaying(int channel) const;
    // Whether any channel plays at a volume above silence (an output may rest while none does).
    bool audible() const;

    // Fills `out` with `count` samples: every playing channel's next samples scaled by its volume,
    // summed and clamped to the 16-bit range. A clip that is not looped ends at its last sample.
    void mix(std::int16_t* out, std::size_t count);

private:
    static constexpr std::int32_t kUnity = 1 << 15;  // volume 1 in fixed point

    struct Channel {
        const Samples* clip = nullptr;  // null: nothing playing
        std::size_t position = 0;
        std::int32_t gain = kUnity;
        bool loop = false, paused = false;
    };

    Channel* find(int channel);
    const Channel* find(int channel) const;
    static std::int32_t gainOf(float volume);
    // Adds the channel's next `count` samples to `sum`, advancing it (and ending it when it runs out).
    static void accumulate(Channel& c, std::int32_t* sum, std::size_t count);

    std::vector<Channel> channels_;
};

}  // namespace backend
