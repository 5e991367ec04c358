#pragma once
#include <functional>
#include <vector>

namespace engine {

// A list of callbacks, invoked in the order they were added. Invoking works on a copy, so a
// callback may add or clear listeners without disturbing the call in progress.
template <typename... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;

    int add(Handler h) {
        handlers_.push_back({++lastId_, std::move(h)});
        return lastId_;
    }
    void remove(int id) { std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; }); }
    void clear() { handlers_.clear(); }
    bool empty() const { return handlers_.empty(); }
    std::size_t size() const { return handlers_.size(); }

    void invoke(Args... args) const {
        const auto copy = handlers_;
        for (const auto& e : copy) e.fn(args...);
    }

private:
    struct Entry {
        int id;
        Handler fn;
    };
    std::vector<Entry> handlers_;
    int lastId_ = 0;
};

}  // namespace engine
