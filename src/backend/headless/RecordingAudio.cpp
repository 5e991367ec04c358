#include "backend/headless/RecordingAudio.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace backend {

double RecordingAudio::wavSeconds(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char riff[12];
    if (!in.read(riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) return 0;
    std::uint32_t byteRate = 0;
    for (int guard = 0; guard < 64; ++guard) {
        char id[4];
        std::uint32_t size = 0;
        if (!in.read(id, 4) || !in.read(reinterpret_cast<char*>(&size), 4)) return 0;
        if (std::memcmp(id, "fmt ", 4) == 0 && size >= 16) {
            char fmt[16];
            in.read(fmt, 16);
            std::memcpy(&byteRate, fmt + 8, 4);
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (std::memcmp(id, "data", 4) == 0) {
            return byteRate ? double(size) / byteRate : 0;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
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
