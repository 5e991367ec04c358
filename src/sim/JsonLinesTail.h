#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

namespace sim {

// Follows a file that the SDK stand-in appends one JSON object a line to (its analytics events,
// its cash-out ledger): each call returns the whole lines added since the last.
class JsonLinesTail {
public:
    explicit JsonLinesTail(std::filesystem::path file) : file_(std::move(file)) {}
    std::vector<nlohmann::json> next();
    // Passes over what the file holds now, unread.
    void skip();

private:
    std::filesystem::path file_;
    std::uintmax_t read_ = 0;
};

}  // namespace sim
