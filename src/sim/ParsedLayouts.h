#pragma once
#include <filesystem>

#include "backend/headless/RecordingAudio.h"
#include "engine/App.h"

namespace sim {

// Every layout of the game's resources parsed once, in the simulator's own process before it forks
// the days: each day's game takes them (engine::Resources::adoptPrefabs) instead of parsing them
// again at its launch. Parsed against a registry that knows every component the game registers,
// as a launch would check them; nothing of the game is started.
class ParsedLayouts {
public:
    // `scratch`: a folder the idle app may use as its data directory.
    ParsedLayouts(const std::filesystem::path& resources, const std::filesystem::path& scratch);
    const engine::Resources& resources() { return app_.resources(); }

private:
    backend::RecordingAudio audio_;
    engine::App app_;
};

}  // namespace sim
