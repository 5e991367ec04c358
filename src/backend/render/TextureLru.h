#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <map>

namespace backend {

// Textures kept by key within a byte budget. When an insert goes over the budget, the entries used
// longest ago are destroyed, never one used in the current frame nor one held for its first draw.
// Value holds `SDL_Texture* texture` and `std::size_t bytes`.
template <typename Key, typename Value>
class TextureLru {
public:
    explicit TextureLru(std::size_t budgetBytes) : budget_(budgetBytes) {}
    ~TextureLru() { clear(); }
    TextureLru(const TextureLru&) = delete;
    TextureLru& operator=(const TextureLru&) = delete;

    // The entry for key, marked used in `frame`; a held entry is let go (its draw has come).
    template <typename K>
    Value* find(const K& key, std::uint64_t frame) {
        auto it = entries_.find(key);
        if (it == entries_.end()) return nullptr;
        it->second.lastUsed = frame;
        it->second.heldUntil = 0;
        return &it->second.value;
    }

    // Marks an entry used in `frame` without letting it go if held (a fallback bitmap for another draw).
    template <typename K>
    void touch(const K& key, std::uint64_t frame) {
        if (auto it = entries_.find(key); it != entries_.end()) it->second.lastUsed = frame;
    }

    template <typename K>
    bool contains(const K& key) const {
        return entries_.find(key) != entries_.end();
    }

    // An entry made ahead of its draw: held until it is first found, but for kHeldFrames frames at
    // most (a draw that never comes, or comes at another size, lets it go). Held entries are never
    // evicted and count outside the budget: what was made for the next screen does not push out
    // what is on this one.
    Value& insertUnused(Key key, Value value, std::uint64_t frame) {
        return insert(std::move(key), std::move(value), frame, frame + kHeldFrames);
    }

    Value& insert(Key key, Value value, std::uint64_t frame, std::uint64_t heldUntil = 0) {
        used_ += value.bytes;
        auto& slot = entries_[std::move(key)];
        if (slot.value.texture) {
            used_ -= slot.value.bytes;
            SDL_DestroyTexture(slot.value.texture);
        }
        slot = Slot{std::move(value), frame, heldUntil};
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

    // Marks the entries holding these textures as used in `frame`.
    template <typename Set>
    void keep(const Set& textures, std::uint64_t frame) {
        if (textures.empty()) return;
        for (auto& [key, slot] : entries_)
            if (slot.lastUsed < frame && textures.count(slot.value.texture)) slot.lastUsed = frame;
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
        std::uint64_t heldUntil = 0;
    };

    void evict(std::uint64_t frame) {
        std::size_t held = 0;
        for (const auto& [key, slot] : entries_)
            if (slot.heldUntil >= frame) held += slot.value.bytes;
        while (used_ - held > budget_) {
            auto oldest = entries_.end();
            for (auto it = entries_.begin(); it != entries_.end(); ++it) {
                const Slot& s = it->second;
                if (s.lastUsed < frame && s.heldUntil < frame && (oldest == entries_.end() || s.lastUsed < oldest->second.lastUsed))
                    oldest = it;
            }
            if (oldest == entries_.end()) return;  // everything is in use this frame or held
            used_ -= oldest->second.value.bytes;
            if (oldest->second.value.texture) SDL_DestroyTexture(oldest->second.value.texture);
            entries_.erase(oldest);
        }
    }

    static constexpr std::uint64_t kHeldFrames = 600;  // about 10 s of motion (frames at rest are few)

    std::size_t budget_;
    std::size_t used_ = 0;
    std::map<Key, Slot, std::less<>> entries_;
};

}  // namespace backend
