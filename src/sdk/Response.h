#pragma once
#include <vector>

namespace VelkraSDK {

// Holder that lets a JSON array be read as the member `list` of an object.
template <class T>
struct Response {
    std::vector<T> list;
};

}  // namespace VelkraSDK
