/*
 * Makes DemoVelkra known to the component registry under its text name.
 */
#include "sdk/SdkRegistration.h"

#include "engine/ComponentRegistry.h"
#include "sdk/DemoVelkra.h"

void registerSdkComponents(engine::ComponentRegistry& registry) {
    registry.add<VelkraSDK::DemoVelkra>("DemoVelkra");
}
