#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

#include "nrbf/Document.h"

namespace nrbf {

struct ReadLimits {
    std::size_t maxDepth = 64;  // objects nested inside member values
};

// Reads one whole stream, header to message end, treating the bytes as untrusted: every count and
// length is checked against the bytes left before anything is allocated, nesting is walked with an
// explicit stack, and ids, references, names and texts are checked. Throws Error on any fault.
Document read(std::span<const std::uint8_t> bytes, const ReadLimits& limits = {});

}  // namespace nrbf
