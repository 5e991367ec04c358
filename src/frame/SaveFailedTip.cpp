/*
 * Posts the toast to the scene, then looks the manager up again because it may be gone by then.
 */
#include "frame/SaveFailedTip.h"

#include "engine/Scene.h"
#include "frame/UIManager.h"

void ShowSaveFailedTip() {
    UIManager* manager = UIManager::Instance();
    if (!manager) return;
    manager->scene()->post([] {
        if (auto* shown = UIManager::Instance()) shown->ShowTips("Could not save");
    });
}
