/*
 * Sums the playing channels into 16-bit output using fixed-point gains. The control calls only
 * change a channel's state; mix() then reads it, block by block, and accumulate() moves each
 * playing channel forward. A channel plays while it has a clip and is not paused, and one at gain
 * 0 still advances. Clips are borrowed by pointer, so their samples must stay in place while they
 * play.
 */
#include "backend/sdl/ChannelMixer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace backend {

int ChannelMixer::addChannel() {
    // Growing the vector may move the channels, so pointers from find() do not outlast this call;
    // indexes do.
    channels_.emplace_back();
    return int(channels_.size()) - 1;
}

ChannelMixer::Channel* ChannelMixer::find(int channel) {
    return channel >= 0 && channel < channelCount() ? &channels_[std::size_t(channel)] : nullptr;
}

const ChannelMixer::Channel* ChannelMixer::find(int channel) const {
    return const_cast<ChannelMixer*>(this)->find(channel);
}

std::int32_t ChannelMixer::gainOf(float volume) {
    // NaN clamps to silence rather than to whatever the cast would make of it.
    if (!(volume > 0)) return 0;
    // Volume 0.5 becomes 16384, and anything above 1 is held at 32768.
    return std::int32_t(std::lround(std::min(volume, 1.f) * kUnity));
}

void ChannelMixer::start(int channel, const Samples& clip, bool loop, float volume) {
    Channel* c = find(channel);
    if (!c) return;
    *c = Channel{};
    // The volume is kept even when the clip turns out to be empty.
    c->gain = gainOf(volume);
    // An empty looped clip would keep accumulate() going round forever, as no pass would use up
    // any of the count.
    if (clip.empty()) return;
    c->clip = &clip;
    c->loop = loop;
}

void ChannelMixer::stop(int channel) {
    // Only the volume survives a stop; place, loop and pause are reset.
    if (Channel* c = find(channel)) *c = Channel{.gain = c->gain};
}

void ChannelMixer::pause(int channel) {
    if (Channel* c = find(channel)) c->paused = true;
}

void ChannelMixer::resume(int channel) {
    if (Channel* c = find(channel)) c->paused = false;
}

void ChannelMixer::setVolume(int channel, float volume) {
    if (Channel* c = find(channel)) c->gain = gainOf(volume);
}

bool ChannelMixer::isPlaying(int channel) const {
    const Channel* c = find(channel);
    return c && c->clip && !c->paused;
}

bool ChannelMixer::audible() const {
    return std::any_of(channels_.begin(), channels_.end(), [](const Channel& c) { return c.clip && !c.paused && c.gain > 0; });
}

void ChannelMixer::accumulate(Channel& c, std::int32_t* sum, std::size_t count) {
    const Samples& clip = *c.clip;
    while (count > 0) {
        // With 10 samples left of a looped clip of 100 and 30 wanted, this takes 10, wraps, then
        // takes 20 from the start. Unlooped, it adds the 10 and leaves the rest of the sum as it
        // was.
        const std::size_t n = std::min(count, clip.size() - c.position);
        const std::int16_t* from = clip.data() + c.position;
        // A 16-bit sample times a gain of at most 2^15 stays within 31 bits.
        for (std::size_t i = 0; i < n; ++i) sum[i] += (from[i] * c.gain) >> 15;
        sum += n, count -= n, c.position += n;
        if (c.position < clip.size()) continue;
        // Wrapped as soon as the end is reached, so between calls the position stays below the
        // clip's size.
        c.position = 0;
        if (!c.loop) {
            c.clip = nullptr;
            return;
        }
    }
}

void ChannelMixer::mix(std::int16_t* out, std::size_t count) {
    // In blocks of a fixed size on the stack: a callback's buffer may be of any length.
    std::array<std::int32_t, 256> sum;
    while (count > 0) {
        const std::size_t n = std::min(count, sum.size());
        std::fill_n(sum.begin(), n, 0);
        for (Channel& c : channels_)
            if (c.clip && !c.paused) accumulate(c, sum.data(), n);
        // Clamped only after all channels are added: 30000 + 10000 - 15000 gives 25000, where
        // clamping at each step would give 17767.
        for (std::size_t i = 0; i < n; ++i)
            out[i] = std::int16_t(std::clamp<std::int32_t>(sum[i], std::numeric_limits<std::int16_t>::min(),
                                                           std::numeric_limits<std::int16_t>::max()));
        out += n, count -= n;
    }
}

}  // namespace backend
