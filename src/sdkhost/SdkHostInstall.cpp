/*
 * Builds a VelkraHost from the app's data directory and resources, makes it the bridge of
 * VelkraApp, and gives the scene a node that is handed the same object. The host has to exist
 * before either of the last two steps.
 */
#include "sdkhost/SdkHostInstall.h"

#include "engine/App.h"
#include "engine/BoundedFile.h"
#include "engine/Log.h"
#include "sdk/VelkraApp.h"
#include "sdkhost/HostOverlay.h"
#include "sdkhost/VelkraHost.h"

namespace {

// A missing file and a failed read differ only in the logged reason; both give an empty JSON list,
// so the caller has a list to pass on either way.
std::string readGearList(const std::filesystem::path& file) {
    engine::BoundedFile read = engine::readBoundedFile(file, engine::FileLimit::kGearList);
    if (!read.ok()) {
        engine::Log::error("VelkraHost: no gear list (" + (read.failed() ? read.error : "none at " + file.string()) +
                           "); the SDK hands out none");
        return "[]";
    }
    return std::move(read.bytes);
}

}  // namespace

std::string readHostGearList(engine::App& app) {
    return readGearList(app.resources().root() / "SdkHost/CashOutGears.json");
}

void addHostDriver(engine::App& app, std::shared_ptr<SdkHost> host) {
    app.scene().createNode("VelkraHost")->addComponent<HostOverlay>(std::move(host));
}

std::shared_ptr<VelkraHost> installVelkraHost(engine::App& app) {
    const auto& dataDir = app.platform().dataDir();
    auto host = std::make_shared<VelkraHost>(HostSettings::load(dataDir / VelkraHost::kSettingsFile), dataDir,
                                             readHostGearList(app));
    VelkraSDK::VelkraApp::SetBridge(host);
    addHostDriver(app, host);
    return host;
}
