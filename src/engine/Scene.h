#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <queue>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Node.h"

namespace engine {

class AudioDevice;
class Platform;
class ComponentRegistry;
class Component;
class Resources;
struct SequenceState;
namespace detail {
struct TweenState;
}

// Services a scene's components reach through scene(): all optional, so unit tests can build a
// bare scene.
struct SceneServices {
    ComponentRegistry* registry = nullptr;
    Resources* resources = nullptr;
    AudioDevice* audio = nullptr;
    Platform* platform = nullptr;
};

// The scene tree and its frame. One tick(dt) runs, in this order:
//   1. work posted from other threads (post), first in, first out;
//   2. start() of components that became active since the last frame;
//   3. sequence wakes and tween completions due by the frame's end, in time order;
//   4. running tweens set to their values at the frame's end;
//   5. update(dt) of every started, active component, in creation order;
//   6. memory of nodes destroyed during the frame released.
// Input events are delivered between ticks. Everything runs on the thread that calls tick().
class Scene {
public:
    // The reference canvas, in canvas units; the root sits at its centre with y upwards.
    static constexpr float kCanvasWidth = 1080, kCanvasHeight = 1920;

    explicit Scene(SceneServices services = {});
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Node* root() const { return root_.get(); }
    Node* find(std::string_view path) const { return root_->find(path); }
    const SceneServices& services() const { return services_; }
    Input& input() { return input_; }

    Node* createNode(std::string name, Node* parent = nullptr);
    // Builds a prefab layout under parent (the root when null); nullptr, with the error logged,
    // when the layout is missing or invalid.
    Node* instantiate(std::string_view prefabPath, Node* parent = nullptr);
    // A copy of a subtree under parent: widgets keep their configuration, other components are
    // made anew by name.
    Node* instantiate(const Node& original, Node* parent);

    void tick(float dt);
    // Virtual seconds since the scene began; during step 3 of a tick, the moment of the event.
    double time() const { return now_; }
    std::uint64_t frameCount() const { return frames_; }

    // Queues work for the main thread's next tick; safe from any thread.
    void post(std::function<void()> work);
    // Focus of the application window.
    void setFocus(bool focused);
    // Destroys every node (orderly quit).
    void destroyAll();

    Vec2 canvasToWorld(Vec2 canvas) const { return {canvas.x - kCanvasWidth / 2, kCanvasHeight / 2 - canvas.y}; }
    Vec2 worldToCanvas(Vec2 world) const { return {world.x + kCanvasWidth / 2, kCanvasHeight / 2 - world.y}; }
    // The canvas point at the centre of a node's rect, where a tap on it lands.
    Vec2 canvasCentreOf(const Node& n) const;

    std::size_t nodeCount() const { return nodeCount_; }
    std::size_t runningTweenCount() const;
    // Virtual seconds until the scene next has timed work: 0 while a tween runs, a sequence waits
    // for the next frame or posted work waits; the time to the first timed wake otherwise; infinity
    // when nothing is scheduled. update() of components is not counted: it runs in every frame.
    double secondsToNextWork();

    // Engine internals used by Node, Component, sequences and tweens.
    void scheduleWake(SequenceState* state, double seconds);
    void scheduleNextFrame(SequenceState* state);
    void resume(const std::shared_ptr<SequenceState>& state);
    void addTween(const std::shared_ptr<detail::TweenState>& tween);
    void scheduleTweenEnd(const std::shared_ptr<detail::TweenState>& tween);
    void killTweensOf(const Node* node);
    void componentAdded(Component* c);
    void componentRemoved(Component* c);
    void nodeCreated() { ++nodeCount_; }
    void nodeReleased() { --nodeCount_; }
    void retire(std::shared_ptr<Node> node);
    void runAwake(Node* subtree);
    void queueStart(Component* c);
    bool building() const { return building_ > 0; }

private:
    struct TimedEvent {
        double time;
        std::uint64_t order;
        std::function<void()> fire;
        bool operator>(const TimedEvent& o) const { return time != o.time ? time > o.time : order > o.order; }
    };
    void push(double time, std::function<void()> fire);
    void runStarts();
    void runTimeline(double frameEnd);
    void applyTweens(double frameEnd);
    void runUpdates(float dt);
    Node* copySubtree(const Node& original, Node* parent);

    SceneServices services_;
    std::shared_ptr<Node> root_;
    Input input_;
    double now_ = 0;
    std::uint64_t frames_ = 0;
    std::uint64_t order_ = 0;
    std::size_t nodeCount_ = 0;
    int building_ = 0;

    std::priority_queue<TimedEvent, std::vector<TimedEvent>, std::greater<>> timeline_;
    std::vector<std::weak_ptr<SequenceState>> nextFrame_;
    std::vector<std::shared_ptr<detail::TweenState>> tweens_;
    std::vector<Component*> updatables_;
    std::size_t deadUpdatables_ = 0;
    std::vector<Component*> pendingStarts_;
    std::vector<std::shared_ptr<Node>> graveyard_;

    std::mutex postMutex_;
    std::deque<std::function<void()>> posted_;
};

}  // namespace engine
