#include "backend/sdl/ClipLoader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/BoundedFile.h"
#include "engine/RiffWave.h"

namespace backend {
namespace {

constexpr double kMaxSeconds = 600;

struct WavBuffer {
    Uint8* data = nullptr;
    Uint32 length = 0;
    ~WavBuffer() { SDL_FreeWAV(data); }
};

void writeU32(std::string& bytes, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + std::size_t(i)] = char(v >> (8 * i) & 0xff);
}

// SDL allocates a chunk's declared length before it reads the chunk, so a header claiming gigabytes
// in a file of a few bytes would cost that much. Every length is cut to what the file holds (a
// truncated clip plays what it has). Only the standard RIFF form is taken: SDL reads other forms too,
// and none of them is walked here. False when the bytes are not a RIFF WAVE file.
bool clampChunkLengths(std::string& bytes) {
    // (The walk has read a chunk's length before it is written over, and steps by what it holds.)
    if (!engine::walkWaveChunks(bytes, [&bytes](const engine::RiffChunk& c) { return writeU32(bytes, c.at + 4, c.held), true; }))
        return false;
    writeU32(bytes, 4, std::min<std::uint32_t>(engine::readLe32(bytes, 4), std::uint32_t(bytes.size() - 8)));
    return true;
}

}  // namespace

std::optional<ChannelMixer::Samples> loadClip(const std::filesystem::path& file, const SDL_AudioSpec& device,
                                              std::string& error) {
    engine::BoundedFile read = engine::readBoundedFile(file, engine::FileLimit::kSound);
    if (!read.ok()) {
        error = read.failed() ? read.error : "no such file";
        return std::nullopt;
    }
    if (!clampChunkLengths(read.bytes)) {
        error = "not a RIFF WAVE file";
        return std::nullopt;
    }
    // Decoded from the bytes in memory: SDL reads nothing past what was read here.
    SDL_RWops* source = SDL_RWFromConstMem(read.bytes.data(), int(read.bytes.size()));
    SDL_AudioSpec spec{};
    WavBuffer wav;
    if (!source || !SDL_LoadWAV_RW(source, 1, &spec, &wav.data, &wav.length)) {
        error = SDL_GetError();
        return std::nullopt;
    }
    const std::uint32_t frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    if (spec.freq <= 0 || frameBytes == 0 || double(wav.length) / frameBytes / spec.freq > kMaxSeconds) {
        error = "longer than " + std::to_string(int(kMaxSeconds)) + " seconds, the most a clip may last";
        return std::nullopt;
    }
    SDL_AudioCVT cvt;
    const int converts = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS,
                                           device.channels, device.freq);
    if (converts < 0) {
        error = SDL_GetError();
        return std::nullopt;
    }
    // In place, in a buffer with the room the conversion asks for; whole frames of the clip only.
    cvt.len = int(wav.length / frameBytes * frameBytes);
    if (cvt.len == 0) return ChannelMixer::Samples{};  // a clip of no samples plays nothing
    ChannelMixer::Samples samples(std::size_t(cvt.len) * std::size_t(cvt.len_mult) / sizeof(std::int16_t) + 1);
    std::memcpy(samples.data(), wav.data, std::size_t(cvt.len));
    cvt.buf = reinterpret_cast<Uint8*>(samples.data());
    if (converts == 1 && SDL_ConvertAudio(&cvt) != 0) {
        error = SDL_GetError();
        return std::nullopt;
    }
    const std::size_t bytes = std::size_t(converts == 1 ? cvt.len_cvt : cvt.len);
    // Whole frames only, so a looped clip keeps its channels in step.
    const std::size_t frame = std::size_t(device.channels ? device.channels : 1);
    samples.resize(bytes / sizeof(std::int16_t) / frame * frame);
    samples.shrink_to_fit();
    return samples;
}

}  // namespace backend
