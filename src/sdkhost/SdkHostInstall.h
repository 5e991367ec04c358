#pragma once
#include <memory>
#include <string>

namespace engine {
class App;
class Console;
}  // namespace engine

class SdkHost;
class VelkraHost;

// Makes the desktop stand-in the SDK bridge of the app: settings from "velkra-host.json" in the data
// directory, the gear list from resources/SdkHost/CashOutGears.json, and the node "VelkraHost" that
// advances it each frame and draws its overlays. Call before the panel manager is created (it
// initialises the SDK at once).
std::shared_ptr<VelkraHost> installVelkraHost(engine::App& app);

// The parts of that which any stand-in needs: the gear list it hands out, and the node
// "VelkraHost" that advances the stand-in each frame and draws its overlays.
std::string readHostGearList(engine::App& app);
void addHostDriver(engine::App& app, std::shared_ptr<SdkHost> host);

// `events` and the `sdk ...` commands that watch and steer the stand-in.
void registerSdkHostCommands(engine::Console& console, std::shared_ptr<SdkHost> host);
