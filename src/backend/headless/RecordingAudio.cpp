/*
 * Stands in for a sound device with a table of channels and a log of plays. play takes a clip's
 * length from its WAV header, read once per path, as the channel's time left; advance runs that
 * down and moves the clock that stamps the log. A clip therefore runs out only inside advance,
 * however long the caller waits between calls.
 */
#include "backend/headless/RecordingAudio.h"

#include <cstdint>

#include "engine/BoundedFile.h"
#include "engine/RiffWave.h"

namespace backend {

double RecordingAudio::wavSeconds(const std::filesystem::path& file) {
    // Bounded and never blocking: a FIFO in a clip's place must not stall the game.
    const engine::BoundedFile read = engine::readBoundedFile(file, engine::FileLimit::kSound);
    if (!read.ok()) return 0;
    std::uint32_t byteRate = 0;
    double seconds = 0;
    engine::walkWaveChunks(read.bytes, [&](const engine::RiffChunk& c) {
        // The byte rate must be known before the data chunk ends the walk: 88200 declared bytes at
        // 44100 a second give 2 s, while data met before a usable fmt chunk gives 0.
        if (c.id == "fmt " && c.declared >= 16 && c.held >= 16) byteRate = engine::readLe32(read.bytes, c.at + 16);
        if (c.id != "data") return true;
        seconds = byteRate ? double(c.declared) / byteRate : 0;
        return false;
    });
    return seconds;
}

void RecordingAudio::play(int channel, const std::filesystem::path& clip, bool loop, float volume) {
    auto& c = channels_[channel];
    double length = 0;
    if (!clip.empty()) {
        auto it = lengths_.find(clip);
        // The 0 of an unreadable clip is kept too; unless looped, such a clip counts as playing
        // until the next advance.
        if (it == lengths_.end()) it = lengths_.emplace(clip, wavSeconds(clip)).first;
        length = it->second;
    }
    c.playing = !clip.empty();
    c.paused = false;
    c.loop = loop;
    c.left = length;
    c.volume = volume;
    played_.push_back({channel, clip.empty() ? "" : clip.stem().string(), loop, volume, now_});
}

void RecordingAudio::pause(int channel) {
    if (auto it = channels_.find(channel); it != channels_.end() && it->second.playing) it->second.paused = true;
}

void RecordingAudio::resume(int channel) {
    if (auto it = channels_.find(channel); it != channels_.end()) it->second.paused = false;
}

void RecordingAudio::stop(int channel) {
    // The volume outlives a stop; everything else returns to its defaults.
    if (auto it = channels_.find(channel); it != channels_.end()) it->second = Channel{.volume = it->second.volume};
}

void RecordingAudio::setVolume(int channel, float volume) { channels_[channel].volume = volume; }

float RecordingAudio::volume(int channel) const {
    auto it = channels_.find(channel);
    return it == channels_.end() ? 1.f : it->second.volume;
}

bool RecordingAudio::isPlaying(int channel) const {
    auto it = channels_.find(channel);
    return it != channels_.end() && it->second.playing && !it->second.paused;
}

void RecordingAudio::advance(double seconds) {
    now_ += seconds;
    for (auto& [id, c] : channels_) {
        if (!c.playing || c.paused || c.loop) continue;
        c.left -= seconds;
        if (c.left <= 0) c.playing = false;
    }
}

}  // namespace backend
