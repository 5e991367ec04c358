#pragma once
#include <SDL.h>

#include <filesystem>
#include <optional>
#include <string>

#include "backend/sdl/ChannelMixer.h"

namespace backend {

// Reads a WAV file (PCM, float, A-law, mu-law or ADPCM, any rate and channel count) and converts it
// once to `device`'s rate and channel count, in signed 16-bit samples: what ChannelMixer plays. Only
// a regular file of bounded size is read, and a clip longer than ten minutes is refused, so a damaged
// or hostile file fails here, cleanly, instead of costing memory or blocking. nullopt, with the
// reason in `error`, when the clip cannot be played.
std::optional<ChannelMixer::Samples> loadClip(const std::filesystem::path& file, const SDL_AudioSpec& device,
                                              std::string& error);

}  // namespace backend
