/*
 * Gives panels null-tolerant access to their controls and to what the panel manager shares.
 * Lookups log a missing control and return null, and the setters and box animations accept that
 * null, so a panel with an incomplete layout keeps running with that control inert. The manager is
 * looked up on each use because these helpers may run while there is none.
 */
#include "frame/PanelControls.h"

#include <string>

#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/Tween.h"
#include "frame/AudioController.h"
#include "frame/UIManager.h"

namespace PanelControls {

engine::Node* Node(const engine::Component& panel, std::string_view path) {
    engine::Node* n = panel.find(path);
    if (!n) engine::Log::error(panel.typeName() + ": the layout lacks " + std::string(path));
    return n;
}

bool OnClick(const engine::Component& panel, std::string_view path, std::function<void()> handler) {
    auto* button = Control<engine::Button>(panel, path);
    if (!button) return false;
    button->onClick.add(std::move(handler));
    return true;
}

engine::Component* ExistingPanel(std::string_view panelName) {
    const UIManager* manager = UIManager::Instance();
    if (!manager) return nullptr;
    const auto it = manager->uis.find(panelName);
    return it == manager->uis.end() ? nullptr : it->second;
}

void PlaySound(AudioSourceType type) {
    const UIManager* manager = UIManager::Instance();
    if (manager && manager->audioController) manager->audioController->SetPlaySource(type);
}

void PlayMergeSound(int groupValue) {
    const UIManager* manager = UIManager::Instance();
    if (manager && manager->audioController) manager->audioController->SetPlaySource(AudioSourceType::CombineSucceedSound, groupValue);
}

float OpenCloseSeconds() {
    const UIManager* manager = UIManager::Instance();
    // The fallback lets box animations keep a normal length when no manager exists.
    return manager ? manager->UICloseOrOpenTimer : 0.8f;
}

void OpenBox(engine::Node* box) {
    if (!box) return;
    // A close can interrupt an opening; the older tween would otherwise go on writing the scale
    // against the new one.
    engine::killTweens(box);
    box->setScale(0.f);
    engine::scaleTo(box, 1.f, OpenCloseSeconds());
}

void CloseBox(engine::Node* box, std::function<void()> done) {
    // Without a box there is no tween to wait for, so `done` runs at once and the caller's
    // follow-up still happens. It must hold a function: calling an empty one throws.
    if (!box) {
        done();
        return;
    }
    engine::killTweens(box);
    engine::scaleTo(box, 0.f, OpenCloseSeconds()).onComplete(std::move(done));
}

void SetShown(engine::Node* control, bool shown) {
    if (control) control->setActive(shown);
}

void ShowAvailable(engine::Node* control, bool available) {
    if (!control) return;
    if (auto* image = control->getComponent<engine::Image>()) image->greyed = !available;
    if (engine::Node* lock = control->find("imgLock")) lock->setActive(!available);
}

void SetText(engine::Text* control, const std::string& text) {
    if (control) control->text = text;
}

}  // namespace PanelControls
