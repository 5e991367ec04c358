#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

#include "nrbf/Document.h"

namespace nrbf {

struct ReadLimits {
    std::size_t maxDepth = 64;  // objects nested inside member values
    // Bytes the parsed records may take in memory for each byte of the stream, plus a small
    // fixed allowance; a stream that needs more is refused.
    std::size_t memoryPerByte = 32;
    std::size_t memoryAllowance = 64u << 10;
};

// Reads one whole stream, header to message end, treating the bytes as untrusted: every count and
// length is checked against the bytes left, less the bytes that the objects still open need,
// before anything is allocated; the memory taken stays within the limits; nesting is walked with
// an explicit stack, and ids, references, names and texts are checked. Throws Error on any fault.
Document read(std::span<const std::uint8_t> bytes, const ReadLimits& limits = {});

}  // namespace nrbf
