// libFuzzer target for layouts: the input is a layout file in a resources folder, parsed through
// Resources with every component name the game registers, then built into a scene of its own and
// run for a few frames (the widgets lay themselves out and draw their state). Controllers are not
// made: they need the game around them, and the layout's part ends with their names.
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzScratch.h"
#include "app/Layers.h"
#include "backend/headless/RecordingAudio.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Scene.h"

namespace {

engine::App* game = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static backend::RecordingAudio audio;
    static engine::App app(fuzz::scratchDirectory() / "resources", fuzz::scratchDirectory() / "data", audio);
    app::registerLayers(app);
    game = &app;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::writeInput("resources/Prefabs/Fuzz.json", data, size);
    engine::Resources resources(fuzz::scratchDirectory() / "resources");
    std::string error;
    if (const engine::Prefab* prefab = resources.prefab("Prefabs/Fuzz", &game->registry(), error)) {
        engine::Scene scene(engine::SceneServices{nullptr, &resources, &game->audio(), &game->platform()});
        engine::buildPrefab(scene, prefab->root, scene.root());
        for (int frame = 0; frame < 3; ++frame) scene.tick(1.f / 60.f);
    }
    engine::Log::clear();
    return 0;
}
