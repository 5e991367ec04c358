#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Log.h"
#include "frame/AudioSourceType.h"

namespace engine {
class Button;
class Text;
class Tween;
}  // namespace engine

// What the panels do with their controls: look them up by path, bind their buttons, play the button
// sound, and scale their box in and out over the panel manager's open and close time.
namespace PanelControls {

// The node at the path below the panel; a missing one is logged with the panel's and the path's name.
engine::Node* Node(const engine::Component& panel, std::string_view path);

// The widget or component T on the node at the path; a missing one is logged as above.
template <class T>
T* Control(const engine::Component& panel, std::string_view path) {
    engine::Node* n = Node(panel, path);
    T* control = n ? n->getComponent<T>() : nullptr;
    if (n && !control) engine::Log::error(panel.typeName() + ": " + std::string(path) + " is not the control it must be");
    return control;
}

// Binds a click handler to the button at the path; false (logged) when there is none.
bool OnClick(const engine::Component& panel, std::string_view path, std::function<void()> handler);

// The controller of a panel the manager has created, without opening it; null when there is none.
template <class T>
T* Existing(std::string_view panelName);
engine::Component* ExistingPanel(std::string_view panelName);

// Shows or hides a control that may be missing (already logged when it was looked up).
void SetShown(engine::Node* control, bool shown);
// Gives a control that may be missing the look of whether it can be used now: greyed, with its
// child "imgLock" (where the layout has one) shown, when it cannot. Presses still reach it.
void ShowAvailable(engine::Node* control, bool available);
// Sets the text of a control that may be missing.
void SetText(engine::Text* control, const std::string& text);

void PlaySound(AudioSourceType type);
// A merge's sound, pitched for the value of the merged cards (AudioController).
void PlayMergeSound(int groupValue);
// The panel manager's open and close time (0.8 s).
float OpenCloseSeconds();
// Scales the box from 0 to 1.
void OpenBox(engine::Node* box);
// Scales the box to 0, then runs `done`.
void CloseBox(engine::Node* box, std::function<void()> done);

template <class T>
T* Existing(std::string_view panelName) {
    return dynamic_cast<T*>(ExistingPanel(panelName));
}

}  // namespace PanelControls
