#include "backend/headless/RecordingAudio.h"

#include <cstdint>
#include <cstring>

#include "engine/BoundedFile.h"

namespace backend {

double RecordingAudio::wavSeconds(const std::filesystem::path& file) {
    // Bounded and never blocking: a FIFO in a clip's place must not stall the game.
    const engine::BoundedFile read = engine::readBoundedFile(file, engine::FileLimit::kSound);
    const std::string& b = read.bytes;
    if (!read.ok() || b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return 0;
    const auto u32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        std::memcpy(&v, b.data() + at, 4);
        return v;
    };
    std::uint32_t byteRate = 0;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::uint32_t size = u32(at + 4);
        if (b.compare(at, 4, "fmt ") == 0 && size >= 16 && at + 24 <= b.size()) {
            byteRate = u32(at + 16);
        } else if (b.compare(at, 4, "data") == 0) {
            return byteRate ? double(size) / byteRate : 0;
        }
        at += 8 + std::size_t(size) + (size & 1);
    }
    return 0;
}

void RecordingAudio::play(int channel, const std::filesystem::path& clip, bool loop, float volume) {
    auto& c = channels_[channel];
    double length = 0;
    if (!clip.empty()) {
        auto it = lengths_.find(clip);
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
