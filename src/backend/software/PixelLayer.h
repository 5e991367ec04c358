#pragma once
#include <SDL.h>

#include <cstddef>
#include <memory>

#include "backend/software/PixelBlend.h"

namespace backend {

// Output pixels kept aside (the underlay under moving things). Its memory is taken from the system
// only as rows are written, and rows it no longer holds go back: a layer the size of a large
// window costs what it holds, not the window.
class PixelLayer {
public:
    // Null when the memory cannot be had.
    static std::unique_ptr<PixelLayer> make(int width, int height, Uint32 format);
    ~PixelLayer();
    PixelLayer(const PixelLayer&) = delete;
    PixelLayer& operator=(const PixelLayer&) = delete;

    const PixelRows& rows() const { return rows_; }
    Uint32 format() const { return format_; }
    // Rows [top, bottom) were written.
    void wrote(int top, int bottom);
    // Only rows [top, bottom) are held from now on: the others read as garbage until written again.
    void hold(int top, int bottom);
    // Rows whose memory may be resident (written and not given back since).
    int residentTop() const { return top_; }
    int residentBottom() const { return bottom_; }

private:
    PixelLayer(void* memory, std::size_t bytes, int width, int height, Uint32 format);
    void giveBack(int top, int bottom);

    void* memory_;
    [[maybe_unused]] std::size_t bytes_;  // unmapped where layers are paged
    PixelRows rows_;
    Uint32 format_;
    int top_ = 0, bottom_ = 0;
};

}  // namespace backend
