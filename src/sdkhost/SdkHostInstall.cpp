#include "sdkhost/SdkHostInstall.h"

#include <fstream>
#include <sstream>

#include "engine/App.h"
#include "engine/Log.h"
#include "sdk/VelkraApp.h"
#include "sdkhost/HostOverlay.h"
#include "sdkhost/VelkraHost.h"

namespace {

std::string readGearList(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::Log::error("VelkraHost: no gear list at " + file.string() + "; the SDK hands out none");
        return "[]";
    }
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::shared_ptr<VelkraHost> installVelkraHost(engine::App& app) {
    const auto& dataDir = app.platform().dataDir();
    auto host = std::make_shared<VelkraHost>(HostSettings::load(dataDir / VelkraHost::kSettingsFile), dataDir,
                                             readGearList(app.resources().root() / "SdkHost/CashOutGears.json"));
    VelkraSDK::VelkraApp::SetBridge(host);
    app.scene().createNode("VelkraHost")->addComponent<HostOverlay>(host);
    return host;
}
