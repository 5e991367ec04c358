/*
 * Keeps one block of 4-byte pixels together with the range of rows, [top_, bottom_), that may
 * occupy memory. wrote() grows the range after pixels were stored; hold() shrinks it and passes
 * the rows cut off to giveBack(), which returns whole pages to the system on Linux and does
 * nothing elsewhere. Whoever writes pixels must report the rows, or hold() will not know to
 * release them.
 */
#include "backend/software/PixelLayer.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#include <unistd.h>
#define TWOFOLD_PAGED_LAYERS 1
#endif

namespace backend {

std::unique_ptr<PixelLayer> PixelLayer::make(int width, int height, Uint32 format) {
    if (width <= 0 || height <= 0) return nullptr;
    const std::size_t bytes = std::size_t(width) * std::size_t(height) * 4;
#ifdef TWOFOLD_PAGED_LAYERS
    // A mapping of its own: untouched pages cost nothing, and given-back ones read as zero.
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) return nullptr;
#else
    void* memory = std::calloc(bytes, 1);
    if (!memory) return nullptr;
#endif
    return std::unique_ptr<PixelLayer>(new PixelLayer(memory, bytes, width, height, format));
}

PixelLayer::PixelLayer(void* memory, std::size_t bytes, int width, int height, Uint32 format)
    : memory_(memory), bytes_(bytes), rows_{static_cast<std::uint8_t*>(memory), width * 4, width, height}, format_(format) {}

PixelLayer::~PixelLayer() {
#ifdef TWOFOLD_PAGED_LAYERS
    munmap(memory_, bytes_);
#else
    std::free(memory_);
#endif
}

void PixelLayer::wrote(int top, int bottom) {
    top = std::max(top, 0), bottom = std::min(bottom, rows_.height);
    if (top >= bottom) return;
    // An empty range is replaced, not merged, or its 0 would stretch the new one up to row 0.
    // Otherwise the result spans both: 10..20 and 40..50 give 10..50, gap included.
    if (top_ >= bottom_) top_ = top, bottom_ = bottom;
    else top_ = std::min(top_, top), bottom_ = std::max(bottom_, bottom);
}

void PixelLayer::hold(int top, int bottom) {
    top = std::clamp(top, 0, rows_.height), bottom = std::clamp(bottom, top, rows_.height);
    if (top_ >= bottom_) return;
    // Without any overlap everything goes back, and the range returns to the empty state that
    // wrote() tests for.
    if (top >= bottom || bottom <= top_ || top >= bottom_) {
        giveBack(top_, bottom_);
        top_ = bottom_ = 0;
        return;
    }
    if (top > top_) giveBack(top_, top);
    if (bottom < bottom_) giveBack(bottom, bottom_);
    top_ = std::max(top_, top), bottom_ = std::min(bottom_, bottom);
}

void PixelLayer::giveBack(int top, int bottom) {
#ifdef TWOFOLD_PAGED_LAYERS
    // Only pages wholly inside the rows: a page shared with a held row keeps its pixels.
    static const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const auto from = reinterpret_cast<std::uintptr_t>(rows_.row(top));
    const auto to = reinterpret_cast<std::uintptr_t>(rows_.row(bottom));
    // The start is rounded up and the end down: with 4096-byte pages, 5000 to 13000 becomes 8192
    // to 12288. Rows within a single page can leave nothing to release.
    const std::uintptr_t first = (from + page - 1) / page * page, last = to / page * page;
    if (first < last) madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
#else
    (void)top, (void)bottom;
#endif
}

}  // namespace backend
