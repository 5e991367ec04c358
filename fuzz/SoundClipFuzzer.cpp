// libFuzzer target for the sound clips: the input is a clip file, read through the clip loader as the
// window's sound device reads it (bounded regular file, chunk lengths cut to the file, SDL's WAV
// decoder, conversion to the device's 22050 Hz mono). A clip that loads holds at most the loader's
// ten minutes at the device's rate.
#include <cstdint>
#include <cstdlib>

#include "FuzzScratch.h"
#include "backend/sdl/ClipLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = fuzz::writeInput("Sound/Clip.wav", data, size);
    SDL_AudioSpec device{};
    device.freq = 22050;
    device.format = AUDIO_S16SYS;
    device.channels = 1;
    std::string error;
    const auto clip = backend::loadClip(file, device, error);
    if (clip && clip->size() > 600u * 22050u + 64u) std::abort();
    if (!clip && error.empty()) std::abort();
    return 0;
}
