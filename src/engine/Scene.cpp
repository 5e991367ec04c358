/*
 * Owns the node tree and moves it forward one frame at a time. tick() runs posted work, pending
 * starts, sequences and timed events, tweens and component updates in that order, and then frees
 * the nodes retired meanwhile. A subtree is built whole, then awoken, then activated. Sequence
 * waits and tween ends share one timeline, and the clock stands at an event's own time while it
 * fires. Retired nodes stay in memory until the frame ends, so raw pointers held during it can
 * still be checked.
 */
#include "engine/Scene.h"

#include <algorithm>
#include <limits>

#include "engine/Component.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Resources.h"
#include "engine/Sequence.h"
#include "engine/TweenState.h"

namespace engine {

Scene::Scene(SceneServices services) : services_(services), input_(*this) {
    root_ = std::shared_ptr<Node>(new Node(this, "Root"));
    nodeCreated();
    // Set directly, as the root has no parent to take its activity from.
    root_->activeInHierarchy_ = true;
    root_->setSize({kCanvasWidth, kCanvasHeight});
}

Scene::~Scene() {
    // The nodes go first, while the scene's other members still exist for whatever their
    // destruction calls.
    destroyAll();
    tweens_.clear();
    root_.reset();
}

Node* Scene::createNode(std::string name, Node* parent) {
    auto node = std::shared_ptr<Node>(new Node(this, std::move(name)));
    nodeCreated();
    if (!parent) parent = root_.get();
    node->parent_ = parent;
    Node* raw = node.get();
    parent->children_.push_back(std::move(node));
    // During a build this is left to instantiate(), which does it once for the whole subtree after
    // awake().
    if (!building()) raw->refreshActive(parent->activeInHierarchy_);
    return raw;
}

Node* Scene::instantiate(std::string_view prefabPath, Node* parent) {
    if (!services_.resources) {
        Log::error("cannot load " + std::string(prefabPath) + ": the scene has no resources");
        return nullptr;
    }
    std::string error;
    const Prefab* prefab = services_.resources->prefab(prefabPath, services_.registry, error);
    if (!prefab) {
        Log::error(error);
        return nullptr;
    }
    if (!parent) parent = root_.get();
    // A counter and not a flag, because builds can nest: an inner one leaves awake and activation
    // to the outermost.
    ++building_;
    Node* made = buildPrefab(*this, prefab->root, parent);
    --building_;
    if (!building()) {
        runAwake(made);
        made->refreshActive(parent->activeInHierarchy_);
    }
    return made;
}

Node* Scene::instantiate(const Node& original, Node* parent) {
    if (!parent) parent = root_.get();
    ++building_;
    Node* made = copySubtree(original, parent);
    --building_;
    if (!building()) {
        runAwake(made);
        made->refreshActive(parent->activeInHierarchy_);
    }
    return made;
}

Node* Scene::copySubtree(const Node& original, Node* parent) {
    Node* n = createNode(original.name_, parent);
    n->tag_ = original.tag_;
    n->activeSelf_ = original.activeSelf_;
    n->position_ = original.position_;
    n->scale_ = original.scale_;
    n->rotation_ = original.rotation_;
    n->size_ = original.size_;
    n->pivot_ = original.pivot_;
    n->clips_ = original.clips_;
    for (const auto& c : original.components_) {
        auto copy = c->clone();
        // A component that cannot be cloned is left out and the rest of the copy goes on.
        if (!copy) {
            Log::error("cannot copy component " + c->typeName() + " of " + original.path());
            continue;
        }
        copy->typeName_ = c->typeName_;
        n->addComponent(std::move(copy));
    }
    for (const auto& child : original.children_) copySubtree(*child, n);
    return n;
}

// Visits a parent before its children and siblings in order; the children are pushed in reverse so
// that the first is popped first. Components are walked by index because awake() may add more to
// the same node, and awoken_ is set before the call so that a nested run does not repeat it.
void Scene::runAwake(Node* subtree) {
    std::vector<Node*> stack{subtree};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        for (std::size_t i = 0; i < n->components_.size(); ++i) {
            Component* c = n->components_[i].get();
            if (c->awoken_ || c->destroyed_) continue;
            c->awoken_ = true;
            c->awake();
        }
        for (auto it = n->children_.rbegin(); it != n->children_.rend(); ++it) stack.push_back(it->get());
    }
}

void Scene::tick(float dt) {
    // A negative step would turn the clock back.
    if (dt < 0) dt = 0;
    const double frameEnd = now_ + dt;
    {
        std::deque<std::function<void()>> work;
        {
            std::lock_guard lock(postMutex_);
            // Taken out under the lock and run without it, so the work may itself call post();
            // what it adds waits for the next frame.
            work.swap(posted_);
        }
        for (auto& w : work) w();
    }
    runStarts();
    runTimeline(frameEnd);
    now_ = frameEnd;
    applyTweens(frameEnd);
    runUpdates(dt);
    input_.endFrame();
    graveyard_.clear();
    ++frames_;
}

void Scene::post(std::function<void()> work) {
    std::lock_guard lock(postMutex_);
    posted_.push_back(std::move(work));
}

void Scene::queueStart(Component* c) {
    if (c->startQueued_ || c->started_) return;
    c->startQueued_ = true;
    pendingStarts_.push_back(c);
}

void Scene::runStarts() {
    // Components made during a start() start in the same frame.
    for (int round = 0; round < 64 && !pendingStarts_.empty(); ++round) {
        // The batch is moved out because start() may queue more. The limit of 64 rounds ends a
        // chain in which each start makes another component; what is left waits for the next
        // frame.
        auto batch = std::move(pendingStarts_);
        pendingStarts_.clear();
        for (Component* c : batch) {
            c->startQueued_ = false;
            // An earlier start in the batch may have destroyed or disabled this one. A disabled
            // component drops out here and needs queueStart() again.
            if (c->destroyed_ || c->started_ || !c->enabled_) continue;
            c->started_ = true;
            c->start();
        }
    }
}

void Scene::push(double time, std::function<void()> fire) { timeline_.push({time, ++order_, std::move(fire)}); }

void Scene::scheduleWake(SequenceState* state, double seconds) {
    // Held weakly, so a pending wake does not keep a sequence alive; if it is gone by then, the
    // event does nothing.
    std::weak_ptr<SequenceState> w = state->shared_from_this();
    push(now_ + std::max(0.0, seconds), [this, w] {
        if (auto s = w.lock()) resume(s);
    });
}

void Scene::scheduleNextFrame(SequenceState* state) { nextFrame_.push_back(state->shared_from_this()); }

// Runs the coroutine to its next suspension and cleans up when it is done or told to stop. A stop
// requested from inside its own body takes effect only after resume() returns, as a coroutine may
// be destroyed only while suspended.
void Scene::resume(const std::shared_ptr<SequenceState>& state) {
    if (state->finished) return;
    if (!state->stopRequested) {
        state->running = true;
        state->handle.resume();
        state->running = false;
    }
    if (state->stopRequested || state->handle.done()) {
        state->finished = true;
        state->handle.destroy();
        state->handle = nullptr;
        if (Component* owner = state->owner) std::erase(owner->sequences_, state);
    }
}

void Scene::runTimeline(double frameEnd) {
    // Moved out first, so a sequence that waits for the next frame again is not resumed twice in
    // this one.
    auto nextFrame = std::move(nextFrame_);
    nextFrame_.clear();
    for (auto& w : nextFrame)
        if (auto s = w.lock()) resume(s);
    while (!timeline_.empty() && timeline_.top().time <= frameEnd) {
        // top() gives const access, hence the cast; only the callable is moved, so the time that
        // orders the queue stays intact. The event is popped before it fires because firing may
        // push new ones.
        auto fire = std::move(const_cast<TimedEvent&>(timeline_.top()).fire);
        // With a frame of 0.25 s, a sequence waiting 0.1 s at a time wakes at 0.1 and 0.2, and
        // both waits count from the exact time. The max keeps an overdue event from turning the
        // clock back.
        now_ = std::max(now_, timeline_.top().time);
        timeline_.pop();
        fire();
    }
}

void Scene::addTween(const std::shared_ptr<detail::TweenState>& tween) {
    tweens_.push_back(tween);
    scheduleTweenEnd(tween);
}

// The end of a tween is an event on the timeline, so onComplete runs in order with the other
// events; applyTweens sets only the values in between.
void Scene::scheduleTweenEnd(const std::shared_ptr<detail::TweenState>& tween) {
    std::weak_ptr<detail::TweenState> w = tween;
    push(tween->end(), [this, w] {
        auto t = w.lock();
        if (!t || t->done) return;
        if (t->end() > now_) {  // its delay grew after it was scheduled
            scheduleTweenEnd(t);
            return;
        }
        // When the target is gone the tween ends without calling onComplete.
        if (t->target.expired()) {
            t->done = true;
            return;
        }
        // A tween that begins and ends within one frame gets here before applyTweens has seen it.
        if (!t->captured) t->capture();
        t->set(1);
        t->done = true;
        if (t->onComplete) t->onComplete();
    });
}

void Scene::applyTweens(double frameEnd) {
    std::erase_if(tweens_, [](const auto& t) { return t->done; });
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        const auto& t = tweens_[i];
        if (t->done || t->start() > frameEnd) continue;
        if (t->target.expired()) {
            t->done = true;
            continue;
        }
        if (!t->captured) t->capture();
        const float progress = t->duration > 0 ? float((frameEnd - t->start()) / t->duration) : 1.f;
        // Starting at 2 with duration 0.5, a frame ending at 2.2 sets 0.4. The value 1 is left to
        // the end event.
        if (progress < 1) t->set(progress);
    }
}

// Only marks them: applyTweens drops them later, and their end events see done and skip
// onComplete.
void Scene::killTweensOf(const Node* node) {
    for (const auto& t : tweens_)
        if (t->rawTarget == node) t->done = true;
}

std::size_t Scene::runningTweenCount() const {
    return std::size_t(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->done; }));
}

// 0 means that a frame is due now, infinity that nothing is scheduled.
double Scene::secondsToNextWork() {
    if (!nextFrame_.empty() || runningTweenCount() > 0) return 0;
    {
        std::lock_guard lock(postMutex_);
        if (!posted_.empty()) return 0;
    }
    return timeline_.empty() ? std::numeric_limits<double>::infinity() : std::max(0.0, timeline_.top().time - now_);
}

void Scene::componentAdded(Component* c) {
    if (!c->wantsUpdate_) return;
    c->updateSlot_ = updatables_.size();
    updatables_.push_back(c);
}

void Scene::componentRemoved(Component* c) {
    if (c->updateSlot_ < updatables_.size() && updatables_[c->updateSlot_] == c) {
        // Cleared and not erased, so that the other slots and a running update pass keep their
        // positions.
        updatables_[c->updateSlot_] = nullptr;
        ++deadUpdatables_;
    }
    c->updateSlot_ = std::size_t(-1);
    // Its memory goes with the frame's graveyard: it must not wait for a start beyond that.
    if (c->startQueued_) {
        std::erase(pendingStarts_, c);
        c->startQueued_ = false;
    }
}

void Scene::runUpdates(float dt) {
    const std::size_t n = updatables_.size();  // components added during the pass wait a frame
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = updatables_[i];
        if (c && c->started_ && c->enabled_ && !c->destroyed_) c->update(dt);
    }
    if (deadUpdatables_ > 0) {
        // Closing the gaps moves the entries, so each component's slot is renumbered for
        // componentRemoved() to find it.
        std::erase(updatables_, nullptr);
        for (std::size_t i = 0; i < updatables_.size(); ++i) updatables_[i]->updateSlot_ = i;
        deadUpdatables_ = 0;
    }
}

void Scene::retire(std::shared_ptr<Node> node) { graveyard_.push_back(std::move(node)); }

void Scene::setFocus(bool focused) {
    std::vector<Node*> stack{root_.get()};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        // Skipping an inactive node skips everything below it too.
        if (!n->activeInHierarchy_) continue;
        for (std::size_t i = 0; i < n->components_.size(); ++i) {
            Component* c = n->components_[i].get();
            if (c->enabled_) c->onFocus(focused);
        }
        for (auto it = n->children_.rbegin(); it != n->children_.rend(); ++it) stack.push_back(it->get());
    }
}

// The loop ends because each destroy() has to take its child off the root.
void Scene::destroyAll() {
    while (root_ && root_->childCount() > 0) root_->child(0)->destroy();
    graveyard_.clear();
}

Vec2 Scene::canvasCentreOf(const Node& n) const {
    // The pivot is the local origin: with pivot (0, 0) and size 200 by 100 the centre is (100,
    // 50), with pivot (0.5, 0.5) it is (0, 0).
    const Vec2 local{(0.5f - n.pivot().x) * n.size().x, (0.5f - n.pivot().y) * n.size().y};
    return worldToCanvas(n.worldTransform().apply(local));
}

}  // namespace engine
