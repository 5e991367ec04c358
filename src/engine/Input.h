#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Node;
class Scene;
class InputField;

enum class Key { Back, Enter, Backspace };

struct PointerEvent {
    int pointerId = 0;
    Vec2 position;       // world units
    Vec2 pressPosition;  // where the press began
    Vec2 delta;          // movement since the last event
    Node* target = nullptr;  // the node hit
};

// What one pointer event found, for the console and tests.
struct HitReport {
    Node* hit = nullptr;      // the first raycast target under the point
    Node* handler = nullptr;  // the node that received the event
    bool clicked = false;
};

// Pointer, keys and text for the scene. Backends call the event side between frames with canvas
// coordinates (origin top left, y down, 1080 x 1920); game code reads the polled side during a
// frame. A click is a press and a release over the same handler; a drag past a few units turns the
// press into a drag and cancels the click, and a drag that began on a control inside a scroll view
// (a row, a button) moves the view as well. A scroll view's viewport catches presses on its own.
class Input {
public:
    explicit Input(Scene& scene) : scene_(scene) {}

    // Event side (backends, console)
    HitReport pointerDown(int pointerId, Vec2 canvas);
    HitReport pointerMove(int pointerId, Vec2 canvas);
    HitReport pointerUp(int pointerId, Vec2 canvas);
    // A mouse wheel turned over a canvas point, in notches (y: away from the user).
    HitReport wheel(Vec2 canvas, Vec2 notches);
    void keyDown(Key key);
    void keyUp(Key key);
    // Text typed into the focused text input (UTF-8).
    void typeText(std::string_view text);
    void focus(InputField* field);
    InputField* focusedField() const;

    // Polled side (during a frame)
    bool getKey(Key key) const { return held_[int(key)]; }
    bool getKeyDown(Key key) const { return downThisFrame_[int(key)]; }
    bool pointerDownThisFrame() const { return pointerDownThisFrame_; }
    Vec2 pointerPosition() const { return pointerWorld_; }  // world units

    // Raycast targets under a canvas point, front-most first.
    std::vector<Node*> raycastAll(Vec2 canvas) const;
    std::vector<Node*> raycastAllWorld(Vec2 world) const;
    // The front-most of them alone (what each pointer event goes to).
    Node* raycastFirstWorld(Vec2 world) const;

    // With multi-touch off (the default) only the first pointer that is down is followed.
    bool multiTouch = false;

    // Called by the scene at the end of each frame.
    void endFrame();

private:
    Node* handlerFor(Node* hit) const;
    bool accepts(int pointerId) const { return multiTouch || activePointer_ < 0 || activePointer_ == pointerId; }

    Scene& scene_;
    bool held_[3] = {};
    bool downThisFrame_[3] = {};
    bool pointerDownThisFrame_ = false;
    Vec2 pointerWorld_;
    int activePointer_ = -1;
    std::weak_ptr<Node> pressed_, hovered_, dragging_, dragParent_;
    Vec2 pressWorld_, lastWorld_;
    bool dragStarted_ = false;
    std::weak_ptr<Node> focusedNode_;
};

}  // namespace engine
