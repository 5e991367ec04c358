#include "app/GameSession.h"

#include "app/Layers.h"
#include "engine/App.h"
#include "sdk/SdkRegistration.h"
#include "sdk/VelkraApp.h"
#include "sdkhost/SdkHostInstall.h"
#include "sdkhost/VelkraHost.h"

namespace app {

GameSession::GameSession(engine::App& app, bool demo) : app_(app) {
    registerLayers(app);
    registerSdkComponents(app.registry());
    host_ = installVelkraHost(app);
    registerSdkHostCommands(app.console(), host_);
    app.setSettler([this] { settle(); });
    buildStartScene(app, demo);
}

GameSession::~GameSession() {
    app_.setSettler(nullptr);
    app_.shutdown();
    VelkraSDK::VelkraApp::SetBridge(nullptr);
    host_.reset();
}

void GameSession::settle() {
    if (host_) host_->settle();
}

}  // namespace app
