#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <map>

namespace backend {

// Textures kept by key within a byte budget. When an insert goes over the budget, the entries used
// longest ago are destroyed, never one used in the current frame. Value holds `SDL_Texture* texture`
// and `std::size_t bytes`.
template <typename Key, typename Value>
class TextureLru {
public:
    explicit TextureLru(std::size_t budgetBytes) : budget_(budgetBytes) {}
    ~TextureLru() { clear(); }
    TextureLru(const TextureLru&) = delete;
    TextureLru& operator=(const TextureLru&) = delete;

    template <typename K>
    Value* find(const K& key, std::uint64_t frame) {
        auto it = entries_.find(key);
        if (it == entries_.end()) return nullptr;
        it->second.lastUsed = frame;
        return &it->second.value;
    }

    template <typename K>
    bool contains(const K& key) const {
        return entries_.find(key) != entries_.end();
    }

    // An entry that counts as used after every frame until it is first found: never evicted before.
    Value& insertUnused(Key key, Value value, std::uint64_t frame) {
        Value& v = insert(std::move(key), std::move(value), frame);
        for (auto& [k, slot] : entries_)
            if (&slot.value == &v) slot.lastUsed = ~std::uint64_t(0);
        return v;
    }

    Value& insert(Key key, Value value, std::uint64_t frame) {
        used_ += value.bytes;
        auto& slot = entries_[std::move(key)];
        if (slot.value.texture) {
            used_ -= slot.value.bytes;
            SDL_DestroyTexture(slot.value.texture);
        }
        slot = Slot{std::move(value), frame};
        evict(frame);
        return slot.value;
    }

    // Visits entries in key order from the first not less than `from`, while visit(key, value) is true.
    template <typename K, typename Visit>
    void visitFrom(const K& from, Visit visit) {
        for (auto it = entries_.lower_bound(from); it != entries_.end(); ++it)
            if (!visit(it->first, it->second.value)) return;
    }

    void clear() {
        for (auto& [key, slot] : entries_)
            if (slot.value.texture) SDL_DestroyTexture(slot.value.texture);
        entries_.clear();
        used_ = 0;
    }

    // A new budget, kept from the next insert on.
    void setBudget(std::size_t bytes) { budget_ = bytes; }
    // Destroys the entries used longest ago, not those of `frame`, until at most `bytes` are held.
    void trim(std::size_t bytes, std::uint64_t frame) {
        const std::size_t budget = budget_;
        budget_ = bytes;
        evict(frame);
        budget_ = budget;
    }
    std::size_t bytesUsed() const { return used_; }
    std::size_t size() const { return entries_.size(); }

private:
    struct Slot {
        Value value{};
        std::uint64_t lastUsed = 0;
    };

    void evict(std::uint64_t frame) {
        while (used_ > budget_) {
            auto oldest = entries_.end();
            for (auto it = entries_.begin(); it != entries_.end(); ++it)
                if (it->second.lastUsed < frame && (oldest == entries_.end() || it->second.lastUsed < oldest->second.lastUsed))
                    oldest = it;
            if (oldest == entries_.end()) return;  // everything is in use this frame
            used_ -= oldest->second.value.bytes;
            if (oldest->second.value.texture) SDL_DestroyTexture(oldest->second.value.texture);
            entries_.erase(oldest);
        }
    }

    std::size_t budget_;
    std::size_t used_ = 0;
    std::map<Key, Slot, std::less<>> entries_;
};

}  // namespace backend
