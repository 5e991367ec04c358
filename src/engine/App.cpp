/*
 * Owns the parts of a running game and takes the world lock around frames, focus changes and
 * shutdown.
 */
#include "engine/App.h"

#include "engine/Audio.h"
#include "engine/WorldLock.h"

namespace engine {

App::App(std::filesystem::path resources, std::filesystem::path dataDir, AudioDevice& audio)
    : resources_(std::move(resources)), platform_(std::move(dataDir)), audio_(audio) {
    // The scene keeps to members declared before scene_, which are therefore destroyed after it;
    // the audio device belongs to the caller.
    scene_ = std::make_unique<Scene>(SceneServices{&registry_, &resources_, &audio_, &platform_});
}

App::~App() { shutdown(); }

void App::tick(float dt) {
    WorldLock lock(worldMutex());
    scene_->tick(dt);
    audio_.advance(dt);
}

void App::setFocus(bool focused) {
    WorldLock lock(worldMutex());
    scene_->setFocus(focused);
}

void App::shutdown() {
    WorldLock lock(worldMutex());
    if (scene_) scene_->destroyAll();
}

}  // namespace engine
