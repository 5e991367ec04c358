/*
 * Builds the JNI bridge and the host on top of it, then hands the bridge to VelkraApp and the host
 * to the app's driver node.
 */
#include "sdkjni/desktop/JavaSdkInstall.h"

#include "engine/App.h"
#include "engine/Log.h"
#include "sdk/VelkraApp.h"
#include "sdkhost/SdkHostInstall.h"
#include "sdkhost/VelkraHost.h"
#include "sdkjni/desktop/JavaHost.h"

namespace sdkjni {

std::shared_ptr<JavaHost> installJavaSdk(engine::App& app) {
    auto bridge = std::make_shared<JniBridge>();
    if (!bridge->ok()) {
        engine::Log::error("JNI: the bridge could not bind to the Java classes; the C++ stand-in answers instead");
        return nullptr;
    }
    const auto& dataDir = app.platform().dataDir();
    // Constructing the host configures the Java side, so this comes before VelkraApp gets a bridge
    // to call through.
    auto host = std::make_shared<JavaHost>(bridge, HostSettings::load(dataDir / VelkraHost::kSettingsFile),
                                           readHostGearList(app), dataDir.string());
    VelkraSDK::VelkraApp::SetBridge(bridge);
    addHostDriver(app, host);
    return host;
}

}  // namespace sdkjni
