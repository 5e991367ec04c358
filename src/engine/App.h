#pragma once
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/ComponentRegistry.h"
#include "engine/Console.h"
#include "engine/Platform.h"
#include "engine/Resources.h"
#include "engine/Scene.h"

namespace engine {

class AudioDevice;

// One running game: its registry, resources, platform, sound device, scene and console. A front end
// (window or headless) makes one and feeds it frames and input.
class App {
public:
    App(std::filesystem::path resources, std::filesystem::path dataDir, AudioDevice& audio);
    ~App();

    ComponentRegistry& registry() { return registry_; }
    Resources& resources() { return resources_; }
    Platform& platform() { return platform_; }
    AudioDevice& audio() { return audio_; }
    Scene& scene() { return *scene_; }
    Console& console() { return console_; }

    // One frame under the world lock.
    void tick(float dt);
    // Lets work that other threads have due land before the next frame (the SDK stand-in's
    // callbacks); a no-op unless a settler is set. Call without holding the world lock.
    void settle() {
        if (settler_) settler_();
    }
    void setSettler(std::function<void()> settler) { settler_ = std::move(settler); }
    void setFocus(bool focused);
    // Orderly end: every node destroyed, so destroy hooks run (saves among them).
    void shutdown();

private:
    ComponentRegistry registry_;
    Resources resources_;
    Platform platform_;
    AudioDevice& audio_;
    std::unique_ptr<Scene> scene_;
    Console console_;
    std::function<void()> settler_;
};

// The commands every build has: tick, click, down, up, tap, type, key, dump, log, spawn, help, quit.
void registerEngineCommands(Console& console, App& app);

}  // namespace engine
