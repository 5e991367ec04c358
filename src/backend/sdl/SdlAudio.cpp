#include "backend/sdl/SdlAudio.h"

#include "backend/sdl/ClipLoader.h"
#include "engine/Log.h"

namespace backend {

std::unique_ptr<SdlAudio> SdlAudio::open(std::string& error, int bufferSamples) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    auto audio = std::unique_ptr<SdlAudio>(new SdlAudio());
    // The game's clips are mono at 22050 Hz (the music at 11025): mixed at that rate and width, a clip
    // in memory stays the size of its file (twice it for the music). SDL converts the mix to whatever
    // the output takes.
    SDL_AudioSpec want{};
    want.freq = 22050;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = Uint16(bufferSamples);  // 512: 23 ms a buffer
    want.callback = &SdlAudio::fill;
    want.userdata = &audio->mixer_;
    audio->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &audio->spec_, 0);
    if (audio->device_ == 0) {
        error = SDL_GetError();
        audio.reset();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_PauseAudioDevice(audio->device_, 0);
    return audio;
}

SdlAudio::~SdlAudio() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SDLCALL SdlAudio::fill(void* mixer, Uint8* stream, int bytes) {
    static_cast<ChannelMixer*>(mixer)->mix(reinterpret_cast<std::int16_t*>(stream),
                                           std::size_t(bytes) / sizeof(std::int16_t));
}

const ChannelMixer::Samples* SdlAudio::clip(const std::filesystem::path& file) {
    if (auto it = clips_.find(file); it != clips_.end()) return it->second.get();
    std::string why;
    std::unique_ptr<const ChannelMixer::Samples> samples;
    if (auto loaded = loadClip(file, spec_, why))
        samples = std::make_unique<const ChannelMixer::Samples>(std::move(*loaded));
    else
        engine::Log::warning("cannot read sound " + file.string() + ": " + why);
    return clips_.emplace(file, std::move(samples)).first->second.get();
}

int SdlAudio::openChannel() {
    Lock lock(device_);
    return mixer_.addChannel();
}

void SdlAudio::play(int channel, const std::filesystem::path& file, bool loop, float volume) {
    // Read before taking the lock: the callback does not wait for a file.
    const ChannelMixer::Samples* samples = file.empty() ? nullptr : clip(file);
    Lock lock(device_);
    if (samples)
        mixer_.start(channel, *samples, loop, volume);
    else
        mixer_.stop(channel);  // the new clip replaces the old even when it cannot play
}

void SdlAudio::pause(int channel) {
    Lock lock(device_);
    mixer_.pause(channel);
}

void SdlAudio::resume(int channel) {
    Lock lock(device_);
    mixer_.resume(channel);
}

void SdlAudio::stop(int channel) {
    Lock lock(device_);
    mixer_.stop(channel);
}

void SdlAudio::setVolume(int channel, float volume) {
    Lock lock(device_);
    mixer_.setVolume(channel, volume);
}

bool SdlAudio::isPlaying(int channel) const {
    Lock lock(device_);
    return mixer_.isPlaying(channel);
}

bool SdlAudio::audible() const {
    Lock lock(device_);
    return mixer_.audible();
}

}  // namespace backend
