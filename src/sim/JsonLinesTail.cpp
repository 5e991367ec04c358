/*
 * Returns the JSON objects appended to a file since the last call, keeping its place as a byte
 * offset that both next() and skip() move forward.
 */
#include "sim/JsonLinesTail.h"

#include <fstream>
#include <string>

namespace sim {

std::vector<nlohmann::json> JsonLinesTail::next() {
    std::vector<nlohmann::json> lines;
    std::error_code error;
    const auto size = std::filesystem::file_size(file_, error);
    if (error || size <= read_) return lines;
    std::ifstream in(file_, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(read_));
    std::string line;
    // A line still being written (no newline yet) waits for the next call.
    while (std::getline(in, line) && !in.eof()) {
        // The 1 is the newline getline drops: nine characters move the offset by 10, even when
        // they are not JSON.
        read_ += line.size() + 1;
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded()) lines.push_back(j);
    }
    return lines;
}

void JsonLinesTail::skip() {
    std::error_code error;
    const auto size = std::filesystem::file_size(file_, error);
    if (!error) read_ = size;
}

}  // namespace sim
