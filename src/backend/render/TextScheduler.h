#pragma once
#include <SDL.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "backend/render/TextFitter.h"
#include "backend/render/TextWorker.h"
#include "backend/software/QuadGeometry.h"

namespace engine {
class DrawList;
struct LayoutDraw;
class Node;
class Text;
}  // namespace engine

namespace backend {

class FontLibrary;
class TextCache;
struct FrameList;

// Which texts are fitted and rendered when, and at what bitmap scale: a frame asks the text worker
// for the new texts it will show before it draws them, takes in what the worker finished, and
// renders a prefetched layout's texts a few at a time after each frame.
class TextScheduler {
public:
    // The bitmap a node's text drawn `drawn` pixels per local unit is drawn from: rs texels per
    // unit; `scaling` while its drawn size changes (or it first shows scaled).
    struct Bitmap {
        float rs = 1;
        bool scaling = false;
        bool fallback = false;  // not the bitmap it gets at rest
    };

    TextScheduler(FontLibrary& fonts, TextCache& texts) : fonts_(fonts), texts_(texts), worker_(fonts) {}

    // Starts listing frame `listed` at viewScale output pixels per canvas unit.
    void beginFrame(float viewScale, std::uint64_t listed) { viewScale_ = viewScale, listed_ = listed; }
    // The window's loop: texts made on the worker, and texts whose size changes drawn from the
    // bitmap they have (screenshots and tests make every text at once, at its size).
    void defer(bool on) { deferring_ = on; }
    bool deferring() const { return deferring_; }

    Bitmap bitmapFor(const engine::Node& node, float drawn);
    // What fitting a text in rect and rendering it at rs texels per local unit takes.
    static TextJob job(const engine::Text& text, const LocalRect& rect, float rs);
    // The fit rule's choice for it.
    const engine::FittedText& fit(const TextJob& job);
    // Whether a text's fit and bitmap are made.
    bool made(const TextJob& job);
    // A text the frame draws from a fallback now, made on the worker for a later frame.
    void ask(TextJob job) { worker_.ask(std::move(job)); }
    // Waits a while for a text asked of the worker, and takes it in.
    void waitFor(const TextJob& job);
    // Asks the worker for the texts the frame will draw from entry `from` in damage (a part of the
    // output, or all of it) that are not made yet: they are made while the frame draws what lies
    // before them.
    void askForFrame(const FrameList& frame, const engine::DrawList& list, std::size_t from, const SDL_Rect& damage, bool part);
    // Takes in the worker's finished texts.
    void adoptMade();

    // A layout's text, rendered after the frames to come (renderPrefetched).
    void prefetch(const engine::LayoutDraw& draw, float viewScale);
    // Renders prefetched texts until the time is spent.
    void renderPrefetched(double seconds);
    // Forgets the drawn sizes of texts no longer on screen.
    void keepScalesOf(const std::unordered_set<const engine::Node*>& onScreen);

private:
    struct PendingText {
        std::shared_ptr<const engine::Text> text;  // keeps the layout's text alive
        LocalRect rect;
        float rs = 1;
    };
    // The size each text on screen was last drawn at, and the bitmap scale it was drawn from.
    struct TextScale {
        float drawn = -1, rs = 0;
        bool scaling = false;
        std::uint64_t frame = 0;  // the list it was drawn in
    };
    static constexpr double kWaitSeconds = 0.1;  // for the worker, before a text is made here

    FontLibrary& fonts_;
    TextCache& texts_;
    TextFitter fitter_{fonts_};
    TextWorker worker_;
    float viewScale_ = 1;
    std::uint64_t listed_ = 0;
    bool deferring_ = false;
    std::deque<PendingText> pending_;
    engine::FittedText scrolled_;  // fit()'s answer for a scrolling line
    std::unordered_map<const engine::Node*, TextScale> scales_;
    std::vector<SDL_Rect> clips_;  // askForFrame()'s clip stack, kept between frames
};

// Scales a bitmap for a node drawn larger or smaller than its rect, in eighths of an octave rounded
// up, so texts stay sharp in scaled parents without a new bitmap each frame of a tween.
float bitmapStep(float scale);

}  // namespace backend
