/*
 * Sets up a game on an App and takes it down again. The constructor registers types and commands,
 * installs a host and then builds the first scene; the destructor shuts the app down before it
 * lets go of the host.
 */
#include "app/GameSession.h"

#include "app/Layers.h"
#include "engine/App.h"
#include "engine/WorldLock.h"
#include "sdk/SdkRegistration.h"
#include "sdk/VelkraApp.h"
#include "sdkhost/SdkHostInstall.h"
#include "sdkhost/VelkraHost.h"
#ifdef TWOFOLD_WITH_JNI
#include "sdkjni/desktop/JavaHost.h"
#include "sdkjni/desktop/JavaSdkInstall.h"
#endif

namespace app {

namespace {

std::shared_ptr<SdkHost> installJava([[maybe_unused]] engine::App& app) {
#ifdef TWOFOLD_WITH_JNI
    auto host = sdkjni::installJavaSdk(app);
    if (host) sdkjni::registerJniCommands(app.console(), host);
    return host;
#else
    return nullptr;
#endif
}

}  // namespace

GameSession::GameSession(engine::App& app, bool demo, bool javaSdk) : app_(app) {
    registerLayers(app);
    registerSdkComponents(app.registry());
    if (javaSdk) host_ = installJava(app);
    // Also the fallback when installJava returns null, which it does in a build without JNI.
    if (!host_) host_ = installVelkraHost(app);
    registerSdkHostCommands(app.console(), host_);
    app.setSettler([this] { settle(); });
    // An SDK answer that comes at once waits until the standing components exist and the player
    // file is loaded.
    engine::WorldLock lock(engine::worldMutex());
    buildStartScene(app, demo);
}

GameSession::~GameSession() {
    // The settler captures this, so it is cleared before the session goes.
    app_.setSettler(nullptr);
    app_.shutdown();
    VelkraSDK::VelkraApp::SetBridge(nullptr);
    host_.reset();
}

void GameSession::settle() {
    if (host_) host_->settle();
}

}  // namespace app
