/*
 * Pairs each start screen class with a plain string, so renaming a class leaves layouts valid
 * while the string stays.
 */
#include "frame/StartScreenRegistration.h"

#include "engine/ComponentRegistry.h"
#include "frame/UILoading.h"
#include "frame/UILogin.h"
#include "frame/UINotice.h"
#include "frame/UISetting.h"

void registerStartScreenComponents(engine::ComponentRegistry& registry) {
    registry.add<UILoading>("UILoading");
    registry.add<UILogin>("UILogin");
    registry.add<UINotice>("UINotice");
    registry.add<UISetting>("UISetting");
}
