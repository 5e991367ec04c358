#include "backend/sdl/ClipLoader.h"

#include <cstdint>
#include <cstring>

#include "engine/BoundedFile.h"

namespace backend {
namespace {

constexpr double kMaxSeconds = 600;

struct WavBuffer {
    Uint8* data = nullptr;
    Uint32 length = 0;
    ~WavBuffer() { SDL_FreeWAV(data); }
};

}  // namespace

std::optional<ChannelMixer::Samples> loadClip(const std::filesystem::path& file, const SDL_AudioSpec& device,
                                              std::string& error) {
    const engine::BoundedFile read = engine::readBoundedFile(file, engine::FileLimit::kSound);
    if (!read.ok()) {
        error = read.failed() ? read.error : "no such file";
        return std::nullopt;
    }
    // Decoded from the bytes in memory: whatever sizes its header claims, SDL reads no further.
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
