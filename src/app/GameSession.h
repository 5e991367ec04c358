#pragma once
#include <memory>

class SdkHost;

namespace engine {
class App;
}

namespace app {

// One game on an App, however it is driven (window, console, screenshot): every layer registered,
// the desktop SDK stand-in installed as the bridge before the panel manager starts it (the C++ one,
// or with `javaSdk` the Java one over JNI on the running Java VM), and the first scene built. Destroying the session ends the game in order: destroy hooks (saves) first,
// then the bridge.
class GameSession {
public:
    GameSession(engine::App& app, bool demo, bool javaSdk = false);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Waits until the SDK callbacks that are due have run, so a scripted session's answers do not
    // depend on thread timing. Call outside the world lock.
    void settle();
    // The SDK stand-in, for drivers that watch and steer it (the console's `sdk` commands, the simulator).
    const std::shared_ptr<SdkHost>& host() const { return host_; }

private:
    engine::App& app_;
    std::shared_ptr<SdkHost> host_;
};

}  // namespace app
