#pragma once
#include <string>
#include <type_traits>
#include <vector>

#include "nrbf/ClassLayout.h"

// The values Peer.cs beside this file writes and expects: field n (from 1) of entry k, by the field's
// type; the player record is entry -1, with every field away from its start value.
template <class T>
T PeerFill(const nrbf::ClassLayout<T>& layout, int k) {
    T record{};
    int n = 0;
    for (const auto& f : layout.fields()) {
        ++n;
        std::visit(
            [&](auto p) {
                auto& v = record.*p;
                using M = std::remove_reference_t<decltype(v)>;
                if constexpr (std::is_same_v<M, float>) v = static_cast<float>(n + 0.25 + 1000 * k);
                else if constexpr (std::is_same_v<M, double>) v = k + 0.1 * n;
                else if constexpr (std::is_same_v<M, std::int32_t>) v = n * 1000 - 7 + 100 * k;
                else if constexpr (std::is_same_v<M, bool>) v = k < 0 ? !v : (n + k) % 2 == 0;
                else if (k >= 0 && k % 3 == 0) v.clear();
                else v = "\xC3\xA9\xE6\x96\x87\xF0\x9F\x83\x8F " + std::to_string(n) + "/" + std::to_string(k);
            },
            f.pointer);
    }
    return record;
}

template <class T>
std::vector<T> PeerFillList(const nrbf::ClassLayout<T>& layout, int count) {
    std::vector<T> list;
    for (int k = 0; k < count; ++k) list.push_back(PeerFill(layout, k));
    return list;
}
