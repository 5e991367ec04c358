/*
 * Keeps handlers by event name and runs them when a name is raised, either at once or from a
 * queue. A raise made directly goes through dispatch on the caller's stack. A name queued from any
 * thread waits in calllist until RunMainThreadEvents raises it without values. The mutex guards
 * the queue alone, so the handler table must be touched only on the main thread.
 */
#include "frame/EventManager.h"

#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/LoopWake.h"

namespace {

using HandlerList = std::vector<std::shared_ptr<const EventHandler>>;

struct Bus {
    std::map<std::string, HandlerList, std::less<>> events;
    std::mutex queueMutex;
    std::deque<std::string> calllist;
};

Bus& bus() {
    static Bus b;
    return b;
}

std::optional<std::string> takeQueued() {
    auto& b = bus();
    // The lock ends with this function, before any handler runs, so a handler may queue another
    // name without blocking on the same mutex.
    std::lock_guard lock(b.queueMutex);
    if (b.calllist.empty()) return std::nullopt;
    std::string name = std::move(b.calllist.front());
    b.calllist.pop_front();
    return name;
}

}  // namespace

void EventManager::add(std::string_view name, std::shared_ptr<const EventHandler> handler) {
    auto& events = bus().events;
    auto it = events.find(name);
    if (it == events.end()) it = events.emplace(std::string(name), HandlerList{}).first;
    // Duplicates are kept: a handler added twice runs twice per raise.
    it->second.push_back(std::move(handler));
}

void EventManager::remove(std::string_view name, const EventHandler& handler) {
    auto& events = bus().events;
    const auto it = events.find(name);
    if (it == events.end()) return;
    auto& list = it->second;
    // Removes only the first equal handler, so one added twice needs two removals.
    for (auto h = list.begin(); h != list.end(); ++h) {
        if ((*h)->equals(handler)) {
            list.erase(h);
            break;
        }
    }
    if (list.empty()) events.erase(it);
}

void EventManager::RemoveAllEvents() { bus().events.clear(); }

void EventManager::dispatch(std::string_view name, std::span<const std::any> args) {
    const auto& events = bus().events;
    const auto it = events.find(name);
    if (it == events.end()) return;
    // A snapshot: handlers added or removed by a handler of this raise take effect from the next raise.
    const HandlerList handlers = it->second;
    for (const auto& handler : handlers) {
        if (!handler->invoke(args))
            engine::Log::error("EventManager: the values raised with " + std::string(name) +
                               " do not fit the parameters of one of its handlers; it was skipped");
    }
}

void EventManager::MainThreadDispatchEvent(std::string_view name) {
    auto& b = bus();
    {
        std::lock_guard lock(b.queueMutex);
        b.calllist.emplace_back(name);
    }
    engine::wakeLoop();  // raised by the next pass, even when the loop sleeps at rest
}

void EventManager::RunMainThreadEvents() {
    // With seven names queued, five are raised in this pass and two remain for the next. The limit
    // also ends the pass when a handler keeps queuing its own event.
    for (int raised = 0; raised < kMainThreadEventsPerFrame; ++raised) {
        const auto queued = takeQueued();
        if (!queued) return;
        const std::string& name = *queued;
        engine::Log::info("执行主线程事件：" + name);
        // An exception skips the remaining handlers of this name, but not the names queued after
        // it.
        try {
            DispatchEvent(name);
        } catch (const std::exception& e) {
            engine::Log::error("EventManager: a handler of the queued event " + name + " failed: " + e.what());
        } catch (...) {
            engine::Log::error("EventManager: a handler of the queued event " + name + " failed");
        }
    }
}

std::size_t EventManager::QueuedEventCount() {
    auto& b = bus();
    std::lock_guard lock(b.queueMutex);
    return b.calllist.size();
}
