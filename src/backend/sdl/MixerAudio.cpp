#include "backend/sdl/MixerAudio.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace backend {
namespace {

constexpr int kRate = 22050, kSamples = 512;  // 23 ms a buffer

int mixerVolume(float v) { return int(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    // The game's clips are mono at 22050 Hz (the music at 11025): mixed as they are, a clip in memory
    // stays the size of its file instead of growing fourfold (eightfold for the music, 1.8 MB).
    if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, 1, kSamples) != 0) {
        error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto device = std::unique_ptr<MixerAudio>(new MixerAudio());
    device->allocated_ = Mix_AllocateChannels(8);
    return device;
}

MixerAudio::~MixerAudio() {
    Mix_HaltChannel(-1);
    for (auto& [file, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerAudio::openChannel() {
    if (opened_ >= allocated_) allocated_ = Mix_AllocateChannels(std::max(8, allocated_ * 2));
    paused_.push_back(false);
    return opened_++;
}

Mix_Chunk* MixerAudio::chunk(const std::filesystem::path& clip) {
    if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
    // Closed here, not by the loader: SDL_mixer 2.6 leaves the file open when it cannot read it.
    SDL_RWops* file = SDL_RWFromFile(clip.string().c_str(), "rb");
    Mix_Chunk* c = file ? Mix_LoadWAV_RW(file, 0) : nullptr;
    if (file) SDL_RWclose(file);
    if (!c) engine::Log::warning("cannot read sound " + clip.string() + ": " + Mix_GetError());
    chunks_.emplace(clip, c);
    return c;
}

void MixerAudio::play(int channel, const std::filesystem::path& clip, bool loop, float volume) {
    if (!valid(channel)) return;
    Mix_HaltChannel(channel);
    paused_[std::size_t(channel)] = false;
    if (clip.empty()) return;  // the resources have already said which clip is missing
    Mix_Chunk* c = chunk(clip);
    if (!c) return;
    Mix_Volume(channel, mixerVolume(volume));
    Mix_PlayChannel(channel, c, loop ? -1 : 0);
}

void MixerAudio::pause(int channel) {
    if (!valid(channel)) return;
    Mix_Pause(channel);
    paused_[std::size_t(channel)] = true;
}

void MixerAudio::resume(int channel) {
    if (!valid(channel)) return;
    Mix_Resume(channel);
    paused_[std::size_t(channel)] = false;
}

void MixerAudio::stop(int channel) {
    if (!valid(channel)) return;
    Mix_HaltChannel(channel);
    paused_[std::size_t(channel)] = false;
}

void MixerAudio::setVolume(int channel, float volume) {
    if (valid(channel)) Mix_Volume(channel, mixerVolume(volume));
}

bool MixerAudio::isPlaying(int channel) const {
    return valid(channel) && Mix_Playing(channel) && !paused_[std::size_t(channel)];
}

}  // namespace backend
