#include "backend/render/SceneRenderer.h"

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "backend/render/LetterboxBars.h"
#include "backend/software/BitmapTexture.h"
#include "engine/Button.h"
#include "engine/Dropdown.h"
#include "engine/Graphic.h"
#include "engine/InputField.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ParticleEffect.h"
#include "engine/Prefab.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Toggle.h"

namespace backend {
namespace {

using engine::Affine;
using engine::Vec2;

constexpr float kPressedShade = 0.82f;
constexpr float kDisabledShade = 0.92f;
constexpr double kCaretPeriod = 1.0;  // seconds of one on-off blink

float axisLength(float x, float y) { return std::hypot(x, y); }

// Scales a bitmap for a node drawn larger or smaller than its rect, in eighths of an octave rounded
// up, so texts stay sharp in scaled parents without a new bitmap each frame of a tween.
float rasterStep(float scale) {
    scale = std::clamp(scale, 0.5f, 4.f);
    return std::exp2(std::ceil(std::log2(scale) * 8 - 1e-3f) / 8);
}

// The clockwise turn on screen of a node drawn through toPixel, in degrees in [0, 360); 0 when the
// draw is unturned, mirrored or skewed (those are drawn from an unturned bitmap).
float screenTurn(const Affine& p) {
    const float lu = axisLength(p.a, p.b), lv = axisLength(p.c, p.d);
    if (lu <= 0 || lv <= 0) return 0;
    const bool orthogonal = std::fabs(p.a * p.c + p.b * p.d) < 1e-4f * lu * lv;
    const bool mirrored = p.a * p.d - p.b * p.c > 0;  // screen y is down: unmirrored maps have a negative determinant
    if (!orthogonal || mirrored || std::fabs(p.b) < 1e-4f * lu) return 0;
    float d = std::atan2(p.b, p.a) * 180 / 3.14159265f;
    return d < 0 ? d + 360 : d;
}

LocalRect rectOf(const engine::Node& node) {
    LocalRect r;
    node.localRect(r.left, r.bottom, r.width, r.height);
    return r;
}

SDL_Color shaded(engine::Color c, float shade) { return toSdl({c.r * shade, c.g * shade, c.b * shade, c.a}); }

SDL_Color greyed(engine::Color c) {
    const float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    return toSdl({l, l, l, c.a});
}

bool intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) { return SDL_IntersectRect(&a, &b, &out) == SDL_TRUE; }

long area(const SDL_Rect& r) { return long(r.w) * r.h; }

// The output pixels a rect drawn through toPixel touches; false when its corners give no sane box
// (a collapsed or runaway transform).
bool pixelBox(const Affine& toPixel, const LocalRect& r, SDL_Rect& box) {
    const PixelExtent e = pixelExtent(toPixel, r);
    if (!(e.x1 >= e.x0 && e.y1 >= e.y0) || e.x1 - e.x0 > 1e6f || e.y1 - e.y0 > 1e6f) return false;
    box = e.box();
    return true;
}

// The pixels a node's rect covers; none for a box pixelBox refuses.
SDL_Rect nodeBox(const engine::Node& node, const Affine& toPixel) {
    SDL_Rect box{};
    return pixelBox(toPixel, rectOf(node), box) ? box : SDL_Rect{};
}

// The parts of r outside in (a rect within r): up to four strips, above and below it, then
// beside it.
int outside(const SDL_Rect& r, const SDL_Rect& in, SDL_Rect parts[4]) {
    int n = 0;
    const int bottom = r.y + r.h, right = r.x + r.w;
    if (in.y > r.y) parts[n++] = {r.x, r.y, r.w, in.y - r.y};
    if (in.y + in.h < bottom) parts[n++] = {r.x, in.y + in.h, r.w, bottom - in.y - in.h};
    if (in.x > r.x) parts[n++] = {r.x, in.y, in.x - r.x, in.h};
    if (in.x + in.w < right) parts[n++] = {in.x + in.w, in.y, right - in.x - in.w, in.h};
    return n;
}

// The output pixels a sprite opaque inside drawn through toPixel fills wholly: where it is copied
// texel for pixel, unturned, short of a pixel at each edge (its outermost texels, and rounding);
// else none.
SDL_Rect occluderOf(const Affine& p, const LocalRect& rect, const SpriteTexture& sprite) {
    if (std::fabs(p.b) > 1e-4f || std::fabs(p.c) > 1e-4f) return {};
    const Vec2 a = p.apply({rect.left, rect.bottom}), b = p.apply({rect.left + rect.width, rect.bottom + rect.height});
    const float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x), y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    if (!texelForPixel(x1 - x0, sprite.width) || !texelForPixel(y1 - y0, sprite.height)) return {};
    const int left = int(std::ceil(x0)) + 1, top = int(std::ceil(y0)) + 1;
    return {left, top, std::max(0, int(std::floor(x1)) - 1 - left), std::max(0, int(std::floor(y1)) - 1 - top)};
}

HorizontalAlign horizontal(engine::TextAlign align) {
    const int column = int(align) % 3;
    return column == 0 ? HorizontalAlign::Left : column == 1 ? HorizontalAlign::Center : HorizontalAlign::Right;
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, const engine::Resources& resources, SDL_Surface* output)
    : renderer_(renderer), fonts_(resources.root()), sprites_(renderer, resources), texts_(renderer, fonts_), pixels_(renderer, output),
      software_(isSoftwareRenderer(renderer)) {
#ifdef __GLIBC__
    // Bitmaps are large and come and go. Each in a mapping of its own goes back to the system when
    // freed; in the heap (glibc raises its threshold past the first large block freed) it leaves
    // holes that stay resident.
    mallopt(M_MMAP_THRESHOLD, kOwnMapping);
#endif
}

SceneRenderer::~SceneRenderer() { releaseUnderlay(); }

std::uint64_t SceneRenderer::prepare(engine::Scene& scene, const Letterbox& box) {
    ++listed_;
    worldToPixel_ = box.worldToPixel();
    viewScale_ = box.scale;
    caretText_ = nullptr;
    if (auto* field = scene.input().focusedField()) {
        caretText_ = field->node()->find(field->textPath);
        caretOn_ = std::fmod(scene.time(), kCaretPeriod) < kCaretPeriod / 2;
    }
    box.canvasRect(canvas_.x, canvas_.y, canvas_.w, canvas_.h);
    // The caches hold as many screens' worth of texels as suit the window: a large window's bitmaps
    // are large, a small one's should not sit on a large window's budget.
    if (const std::size_t screen = std::size_t(box.pixelWidth) * std::size_t(box.pixelHeight) * 4; screen != screenBytes_) {
        screenBytes_ = screen;
        sprites_.setBudget(std::max(kSpriteFloor, screen * kSpriteScreens));
        texts_.setBudget(std::max(kTextFloor, screen / 2));
    }
    draws_.clear();
    depth_ = 0;
    hash_ = FrameHash{};
    hash_.add(box.pixelWidth);
    hash_.add(box.pixelHeight);
    hash_.add(caretText_);
    hash_.add(caretOn_);
    listNode(*scene.root(), Affine{});
    return hash_.value();
}

void SceneRenderer::draw(engine::Scene& scene, const Letterbox& box) {
    prepare(scene, box);
    render();
}

void SceneRenderer::render(bool whole) {
    textFallbacks_ = false;
    adoptMadeTexts();
    // Every texture on screen counts as used in this frame, also where it is not drawn again.
    keepShown();
    const bool part = software_ && !whole && findDamage(damage_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    drawnDamage_.clear();
    if (!part) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        if (bars_) fillLetterboxBars(renderer_, canvas_, bars_->first, bars_->second);
        askForTexts(0, canvas_, false);
        frameDamage_ = canvas_;
        drawRange(0, draws_.size(), canvas_, false);
        SDL_Rect all{};
        SDL_GetRendererOutputSize(renderer_, &all.w, &all.h);
        drawnDamage_.push_back(all);
    }
    for (std::size_t k = 0; part && k < damage_.size(); ++k) {
        const SDL_Rect& region = damage_[k].rect;
        // The underlay serves the largest region; the others (small, far from it) are drawn whole.
        const std::size_t from = k == 0 ? underlayFor(damage_[k].first, region) : 0;
        askForTexts(from, region, true);
        if (from > 0) {
            SDL_RenderSetClipRect(renderer_, &region);
        } else {
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_RenderFillRect(renderer_, &region);
        }
        frameDamage_ = region;
        if (drawRange(from, draws_.size(), region, true)) return render(true);
        drawnDamage_.push_back(region);
        if (from > 0) SDL_UnionRect(&underlayUsed_, &region, &underlayUsed_);
    }
    drawn_ = draws_;
    renderPrefetchedTexts(kTextPrefetchSeconds);
    if (--framesToUnderlayTrim_ == 0) {
        framesToUnderlayTrim_ = kUnderlayTrimFrames;
        trimUnderlay();
    }
    if (--framesToStaleCheck_ == 0) {
        framesToStaleCheck_ = kStaleCheckFrames;
        trimCaches(kStaleFrames);
    }
}

bool SceneRenderer::drawRange(std::size_t begin, std::size_t end, const SDL_Rect& region, bool part) {
    // What lies under an unchanged opaque picture covering most of the region (a full-screen
    // background) is drawn only in the strips the picture leaves: at full size each layer costs a
    // millisecond or two.
    for (std::size_t i = end; part && i-- > begin + 1;) {
        SDL_Rect in, strips[4];
        if (draws_[i].depth != 0 || !SDL_IntersectRect(&draws_[i].occluder, &region, &in) || area(in) * 2 < area(region)) continue;
        bool spilled = false;
        for (int k = 0, n = outside(region, in, strips); k < n; ++k) spilled = drawRange(begin, i, strips[k], true) || spilled;
        return drawRange(i, end, region, true) || spilled;
    }
    clips_.assign(1, region);
    SDL_RenderSetClipRect(renderer_, &region);
    bool spilled = false;  // a changed text drew outside the region
    for (std::size_t i = begin; i < end; ++i) {
        Draw& d = draws_[i];
        current_ = &d;
        SDL_Rect overlap;
        switch (d.kind) {
            case Draw::Kind::Node:
                if (part && !intersect(d.bounds, region, overlap)) break;
                if (d.image) drawImage(*d.node, *d.image, d.toPixel, d.look);
                if (d.text) drawText(*d.node, *d.text, d.toPixel, d.node == caretText_);
                if (d.effect) drawParticles(*d.effect, d.toPixel);
                // (What lies off the canvas never shows.)
                if (SDL_Rect shows; part && d.text && d.changed && SDL_IntersectRect(&d.bounds, &canvas_, &shows) &&
                                    SDL_IntersectRect(&shows, &frameDamage_, &overlap))
                    spilled = spilled || !SDL_RectEquals(&overlap, &shows);
                break;
            case Draw::Kind::Clip:
                if (!pushClip(*d.node, d.toPixel)) i = d.unclip;  // nothing of the subtree shows
                break;
            case Draw::Kind::Unclip: popClip(); break;
        }
    }
    current_ = nullptr;
    SDL_RenderSetClipRect(renderer_, nullptr);
    clips_.clear();
    return spilled;
}

std::size_t SceneRenderer::underlayFor(std::size_t first, const SDL_Rect& region) {
    // The underlay ends where no clip is open (past the last draw, when nothing changed, none is).
    const auto boundary = [this](std::size_t k) {
        return k == draws_.size() || (draws_[k].depth == 0 && draws_[k].kind != Draw::Kind::Unclip);
    };
    std::size_t k = first;
    while (k > 0 && !boundary(k)) --k;
    if (k < kUnderlayMinimum) return 0;
    const std::uint64_t prefix = draws_[k - 1].prefix;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const bool sized = underlay_ && underlay_->rows().width == w && underlay_->rows().height == h;
    // Made for a part below the changes that held still over two frames; until then one that
    // holds less serves as well (the changes moved up the list).
    const bool held = candidateCount_ == k && candidatePrefix_ == prefix;
    candidateCount_ = k, candidatePrefix_ = prefix;
    std::size_t count = 0;
    if ((sized && underlayCount_ == k && underlayPrefix_ == prefix) || held) {
        count = k;
    } else if (sized && underlayCount_ > 0 && underlayCount_ < k && draws_[underlayCount_ - 1].prefix == underlayPrefix_ &&
               boundary(underlayCount_)) {
        count = underlayCount_;
    } else {
        return 0;
    }
    if (!sized) {
        // A copy of output pixels, so keeping and putting back a part are plain row copies.
        underlay_ = pixels_.newLayer();
        underlayCount_ = 0;
        if (!underlay_) return 0;
    }
    if (underlayCount_ != count || underlayPrefix_ != draws_[count - 1].prefix) {
        underlayCount_ = count, underlayPrefix_ = draws_[count - 1].prefix;
        underlayValid_ = {};
    }
    return fillUnderlay(region) ? count : 0;
}

bool SceneRenderer::fillUnderlay(const SDL_Rect& region) {
    // What the underlay lacks of the region is drawn into the output and kept; the rest is put
    // back from it. So a panel growing over the board draws each pixel of the board once, not the
    // whole board in one frame.
    SDL_Rect parts[4], in;
    const bool overlaps = SDL_IntersectRect(&region, &underlayValid_, &in);
    const int n = overlaps ? outside(region, in, parts) : 1;
    if (!overlaps) parts[0] = region;
    if (overlaps && !pixels_.restore(in, *underlay_)) return false;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    for (int i = 0; i < n; ++i) {
        SDL_RenderSetClipRect(renderer_, &parts[i]);
        SDL_RenderFillRect(renderer_, &parts[i]);
        drawRange(0, underlayCount_, parts[i], true);
        if (!pixels_.save(parts[i], *underlay_)) return false;
    }
    // What it holds grows to the union where that is a rectangle, else to the larger part.
    SDL_Rect both;
    SDL_UnionRect(&underlayValid_, &region, &both);
    if (area(both) == area(underlayValid_) + area(region) - (overlaps ? area(in) : 0)) underlayValid_ = both;
    else if (area(region) > area(underlayValid_)) underlayValid_ = region;
    // Rows outside what it now holds go back to the system.
    underlay_->hold(underlayValid_.y, underlayValid_.y + underlayValid_.h);
    return true;
}

void SceneRenderer::prefetch(const engine::PrefabNode& layout, const Letterbox& box, const SpriteChoices& choices) {
    prefetchNode(layout, {1, 1}, box.scale, choices);
}

void SceneRenderer::prefetchNode(const engine::PrefabNode& node, Vec2 scale, float viewScale, const SpriteChoices& choices) {
    scale = {scale.x * node.scale.x, scale.y * node.scale.y};
    if (node.rotation != 0) return;  // turned bitmaps are made when they hold still
    const auto chosen = choices.find(node.name);
    for (const auto& widget : node.widgets) {
        if (const auto* text = dynamic_cast<const engine::Text*>(widget.get()); text && text->color.a > 0 && !text->text.empty()) {
            const float rs = viewScale * rasterStep(std::max(std::fabs(scale.x), std::fabs(scale.y)));
            pendingTexts_.push_back({widget, {-node.pivot.x * node.size.x, -node.pivot.y * node.size.y, node.size.x, node.size.y}, rs});
        }
        const auto* image = dynamic_cast<const engine::Image*>(widget.get());
        if (!image || !image->meshVertices.empty()) continue;
        std::vector<std::string> sprites;
        if (!image->sprite.empty()) sprites.push_back(image->sprite);
        if (chosen != choices.end()) sprites.insert(sprites.end(), chosen->second.begin(), chosen->second.end());
        for (const std::string& sprite : sprites) {
            if (sprites_.isMissing(sprite)) continue;
            float w = node.size.x, h = node.size.y;
            if (image->preserveAspect) {
                const float aspect = sprites_.aspect(sprite);
                w = std::min(node.size.x, node.size.y * aspect), h = std::min(node.size.y, node.size.x / aspect);
            }
            SpriteRequest request;
            request.width = w * std::fabs(scale.x) * viewScale;
            request.height = h * std::fabs(scale.y) * viewScale;
            request.tint = shaded(image->color, 1);
            sprites_.prefetch(sprite, request);
        }
    }
    for (const auto& child : node.children) prefetchNode(child, scale, viewScale, choices);
}

void SceneRenderer::renderPrefetchedTexts(double seconds) {
    const Uint64 end = SDL_GetPerformanceCounter() + Uint64(seconds * double(SDL_GetPerformanceFrequency()));
    while (!pendingTexts_.empty() && SDL_GetPerformanceCounter() < end) {
        const PendingText p = std::move(pendingTexts_.front());
        pendingTexts_.pop_front();
        const auto& text = static_cast<const engine::Text&>(*p.widget);
        const TextJob job = textJob(text, p.rect, p.rs);
        const engine::FittedText& fitted = fit(job);
        texts_.prefetch(fitted.text, fitted.pixelSize, text.bold, 0, job.align, job.colour);
    }
}

void SceneRenderer::enterIdle() {
    releaseUnderlay();
    pixels_.release();
    trimCaches(0);
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

void SceneRenderer::trimCaches(std::uint64_t sparedFrames) {
    // What closed panels and past screens left behind shrinks to a couple of screens' worth.
    sprites_.trim(screenBytes_ * kRestSpriteScreens, sparedFrames);
    texts_.trim(screenBytes_ / 4, sparedFrames);
    std::unordered_set<const engine::Node*> onScreen;
    for (const Draw& d : drawn_)
        if (d.text) onScreen.insert(d.node);
    std::erase_if(textScales_, [&onScreen](const auto& entry) { return !onScreen.contains(entry.first); });
}

void SceneRenderer::keepShown() {
    shown_.clear();
    for (const Draw& d : drawn_) {
        if (d.spriteShown) shown_.insert(d.spriteShown);
        if (d.textShown) shown_.insert(d.textShown);
    }
    sprites_.beginFrame(shown_);
    texts_.beginFrame();
    texts_.keep(shown_);
}

void SceneRenderer::trimUnderlay() {
    // The underlay keeps what the frames since the last trim put back from it: what a panel that
    // has gone held over the whole screen is not kept while only the bonus ship moves.
    if (!underlay_) return;
    SDL_Rect used{};
    if (!SDL_IntersectRect(&underlayValid_, &underlayUsed_, &used)) used = {};
    underlayValid_ = used;
    underlay_->hold(used.y, used.y + used.h);
    underlayUsed_ = {};
}

void SceneRenderer::releaseUnderlay() {
    underlay_.reset();
    underlayCount_ = candidateCount_ = 0;
}

bool SceneRenderer::findDamage(std::vector<DamageRect>& regions) {
    regions.clear();
    if (drawn_.empty()) return false;
    // Each changed box joins the regions it overlaps or lies so near that one rectangle round both
    // costs no more than the two; past kMaxDamageRects the two that grow least when joined are joined.
    const auto join = [&regions](std::size_t a, std::size_t b) {
        SDL_UnionRect(&regions[a].rect, &regions[b].rect, &regions[a].rect);
        regions[a].first = std::min(regions[a].first, regions[b].first);
        regions.erase(regions.begin() + std::ptrdiff_t(b));
    };
    const auto growth = [](const SDL_Rect& a, const SDL_Rect& b) {
        SDL_Rect both;
        SDL_UnionRect(&a, &b, &both);
        return area(both) - area(a) - area(b);
    };
    const auto absorb = [&](std::size_t k) {
        for (std::size_t other = 0; other < regions.size();) {
            if (other != k && (SDL_HasIntersection(&regions[k].rect, &regions[other].rect) ||
                               growth(regions[k].rect, regions[other].rect) <= 0)) {
                join(std::min(k, other), std::max(k, other));
                k = std::min(k, other), other = 0;  // the joined one may now reach others
                continue;
            }
            ++other;
        }
    };
    const auto add = [&](const Draw& d, std::size_t at) {
        SDL_Rect box;
        if (!SDL_IntersectRect(&d.bounds, &canvas_, &box)) return;
        regions.push_back({box, at});
        absorb(regions.size() - 1);
        if (regions.size() <= kMaxDamageRects) return;
        std::size_t a = 0, b = 1;
        for (std::size_t x = 0; x < regions.size(); ++x)
            for (std::size_t y = x + 1; y < regions.size(); ++y)
                if (growth(regions[x].rect, regions[y].rect) < growth(regions[a].rect, regions[b].rect)) a = x, b = y;
        join(a, b);
        absorb(a);
    };
    // The lists are walked side by side; where they part (a node shown, hidden or moved in the
    // order), an entry of the last frame that this one has no more, or only further back, counts as
    // gone, else this frame's entry counts as new.
    std::unordered_map<const engine::Node*, std::size_t> nowAt[3], beforeAt[3];
    const auto index = [](const std::vector<Draw>& list, std::unordered_map<const engine::Node*, std::size_t>* at) {
        for (std::size_t k = 0; k < list.size(); ++k) at[int(list[k].kind)].emplace(list[k].node, k);
    };
    const auto find = [](std::unordered_map<const engine::Node*, std::size_t>* at, const Draw& d, std::size_t from) {
        const auto it = at[int(d.kind)].find(d.node);
        return it != at[int(d.kind)].end() && it->second >= from;
    };
    // A fallback bitmap that waits for the worker's bitmap draws the same again until one comes.
    const bool bitmapsCame = sprites_.adoptions() != adoptionsSeen_;
    adoptionsSeen_ = sprites_.adoptions();
    bool indexed = false;
    std::size_t i = 0, j = 0;
    while (i < draws_.size() || j < drawn_.size()) {
        const bool both = i < draws_.size() && j < drawn_.size();
        if (both && draws_[i].node == drawn_[j].node && draws_[i].kind == drawn_[j].kind) {
            Draw &now = draws_[i++], &before = drawn_[j++];
            if (now.hash == before.hash && (!before.fallback || (!before.fallbackMoves && !bitmapsCame)) && now.depth == before.depth) {
                now.spriteShown = before.spriteShown, now.textShown = before.textShown;  // unless drawn again
                now.occluder = before.occluder;
                now.fallback = before.fallback;
                continue;
            }
            now.changed = true;
            add(before, i - 1), add(now, i - 1);
            continue;
        }
        if (both && !indexed) index(draws_, nowAt), index(drawn_, beforeAt), indexed = true;
        const bool isNew = j == drawn_.size() || (both && find(nowAt, drawn_[j], i) && !find(beforeAt, draws_[i], j));
        if (isNew) draws_[i].changed = true;
        const std::size_t at = i;
        add(isNew ? draws_[i++] : drawn_[j++], at);
    }
    std::sort(regions.begin(), regions.end(), [](const DamageRect& a, const DamageRect& b) { return area(a.rect) > area(b.rect); });
    return true;
}

void SceneRenderer::widen(SDL_Rect& bounds, const Affine& toPixel, const LocalRect& r) const {
    SDL_Rect box;
    if (!pixelBox(toPixel, r, box)) return;
    // Two pixels of margin: smoothed edges and rounding of blits.
    box = {box.x - 2, box.y - 2, box.w + 4, box.h + 4};
    SDL_UnionRect(&bounds, &box, &bounds);
}

void SceneRenderer::listNode(const engine::Node& node, const Affine& parentWorld) {
    if (!node.activeSelf()) return;
    const Affine world = parentWorld * node.localTransform();
    Draw d;
    d.node = &node;
    d.toPixel = worldToPixel_ * world;

    // One pass over the components: what is drawn, and how a control on the node looks.
    bool off = false, pressed = false;
    for (const auto& c : node.components()) {
        if (!d.image && (d.image = dynamic_cast<const engine::Image*>(c.get()))) continue;
        if (!d.text && (d.text = dynamic_cast<const engine::Text*>(c.get()))) continue;
        if (!d.effect && (d.effect = dynamic_cast<const engine::ParticleEffect*>(c.get()))) continue;
        if (auto* b = dynamic_cast<const engine::Button*>(c.get())) off = !b->interactable, pressed = b->isPressed();
        else if (auto* t = dynamic_cast<const engine::Toggle*>(c.get())) off = !t->interactable;
        else if (auto* dd = dynamic_cast<const engine::Dropdown*>(c.get())) off = !dd->interactable;
        else if (auto* f = dynamic_cast<const engine::InputField*>(c.get())) off = !f->interactable;
    }
    d.look = {off || (d.image && d.image->greyed), off ? kDisabledShade : pressed ? kPressedShade : 1.f};
    d.depth = depth_;
    // An effect between bursts draws nothing: moving it (a card carrying its sparks) is no change.
    if (d.effect && !d.effect->isPlaying()) d.effect = nullptr;
    if (d.image || d.text || d.effect) {
        hashDraw(d);
        draws_.push_back(d);
    }

    if (node.childCount() == 0) return;
    const bool clipped = node.clipsChildren();
    const std::size_t clip = draws_.size();
    if (clipped) {
        Draw c = d;
        c.kind = Draw::Kind::Clip;
        c.image = nullptr, c.text = nullptr, c.effect = nullptr;
        hashDraw(c);
        draws_.push_back(c);
        ++depth_;
    }
    for (std::size_t i = 0; i < node.childCount(); ++i) listNode(*node.child(i), world);
    if (clipped) {
        draws_[clip].unclip = draws_.size();
        Draw u;
        u.kind = Draw::Kind::Unclip;
        u.node = &node;
        u.depth = --depth_;
        hash_.add(Draw::Kind::Unclip);
        u.prefix = hash_.value();
        draws_.push_back(u);
    }
}

void SceneRenderer::hashDraw(Draw& d) {
    FrameHash h;
    h.add(d.kind);
    h.add(d.toPixel);
    const LocalRect r = rectOf(*d.node);
    h.add(r);
    h.add(d.look.grey);
    h.add(d.look.shade);
    if (const engine::Image* i = d.image) {
        h.add(i->color);
        h.add(std::string_view(i->sprite));
        h.add(i->filled);
        h.add(i->fillMethod);
        h.add(i->fillAmount);
        h.add(i->preserveAspect);
        for (const auto& v : i->meshVertices) {
            h.add(v.position);
            h.add(v.uv);
            h.add(v.color);
        }
        h.bytes(i->meshIndices.data(), i->meshIndices.size() * sizeof(int));
    }
    if (const engine::Text* t = d.text) {
        h.add(t->color);
        h.add(std::string_view(t->text));
        h.add(t->fontSize);
        h.add(t->bold);
        h.add(t->align);
        h.add(t->wrap);
        h.add(t->minFontSize);
        h.add(t->overflow);
    }
    if (const engine::ParticleEffect* e = d.effect) {
        h.add(std::string_view(e->texture));
        h.add(e->color);
        for (const auto& p : e->particles()) {
            h.add(p.position);
            h.add(p.rotation);
            h.add(e->sizeOf(p));
            h.add(e->alphaOf(p));
            const float half = e->sizeOf(p) * 0.75f;  // a turned square reaches out to half its diagonal
            widen(d.bounds, d.toPixel, {p.position.x - half, p.position.y - half, 2 * half, 2 * half});
        }
    }
    if (d.image || d.text || d.kind == Draw::Kind::Clip) {
        LocalRect r = rectOf(*d.node);
        widen(d.bounds, d.toPixel, r);
    }
    h.add(d.node == caretText_ && caretOn_);
    if (d.image)
        for (const auto& v : d.image->meshVertices) widen(d.bounds, d.toPixel, {v.position.x, v.position.y, 0, 0});
    d.hash = h.value();
    hash_.add(d.hash);
    d.prefix = hash_.value();
}

void SceneRenderer::drawImage(const engine::Node& node, const engine::Image& image, const Affine& toPixel, Look look) {
    if (image.color.a <= 0) return;
    LocalRect rect = rectOf(node);
    const bool mesh = !image.meshVertices.empty();
    SDL_Color color = look.grey && image.sprite.empty() ? greyed(image.color) : shaded(image.color, look.shade);
    SpriteTexture sprite;
    if (!image.sprite.empty()) {
        if (image.preserveAspect && !sprites_.isMissing(image.sprite)) {
            const float aspect = sprites_.aspect(image.sprite);
            const float w = std::min(rect.width, rect.height * aspect), h = std::min(rect.height, rect.width / aspect);
            rect = {rect.left + (rect.width - w) / 2, rect.bottom + (rect.height - h) / 2, w, h};
        }
        SpriteRequest request;
        request.width = rect.width * axisLength(toPixel.a, toPixel.b);
        request.height = rect.height * axisLength(toPixel.c, toPixel.d);
        request.unscaledWidth = rect.width * viewScale_;
        request.unscaledHeight = rect.height * viewScale_;
        request.degrees = mesh || image.filled ? 0 : screenTurn(toPixel);
        request.tint = mesh ? SDL_Color{255, 255, 255, 255} : color;
        request.grey = look.grey;
        sprite = sprites_.get(image.sprite, request);
        if (current_) {
            current_->fallback = current_->fallback || sprite.fallback, current_->spriteShown = sprite.texture;
            current_->fallbackMoves = current_->fallbackMoves || (sprite.fallback && !sprite.waiting);
        }
        if (!sprite.texture) return;  // a fallback bitmap not made yet: nothing until its bitmap is
        if (sprite.tinted) color = {255, 255, 255, color.a};
        // A fallback bitmap is on screen only while its sprite moves: sampled plainly, it is stretched and
        // turned several times faster.
        SDL_SetTextureScaleMode(sprite.texture, sprite.fallback ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        // Blending an opaque picture is the software renderer's largest cost (full-screen backgrounds).
        SDL_SetTextureBlendMode(sprite.texture, sprite.opaque && color.a == 255 && !mesh ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    }
    if (mesh) {
        drawMesh(image, toPixel, sprite, look);
    } else if (sprite.degrees != 0) {
        blitCentred(sprite, toPixel.apply({rect.left + rect.width / 2, rect.bottom + rect.height / 2}), color.a);
    } else if (image.filled) {
        drawFilled(image, toPixel, rect, sprite, color);
    } else {
        drawQuad(renderer_, toPixel, rect, sprite.texture, {}, color, &pixels_);
        if (current_) current_->occluder = sprite.opaqueInside && !sprite.fallback && color.a == 255 ? occluderOf(toPixel, rect, sprite) : SDL_Rect{};
    }
}

void SceneRenderer::blitCentred(const SpriteTexture& sprite, Vec2 centre, Uint8 alpha) {
    const SDL_Rect dst{int(std::lround(centre.x - float(sprite.width) / 2)), int(std::lround(centre.y - float(sprite.height) / 2)),
                       sprite.width, sprite.height};
    if (pixels_.copy(sprite.texture, {0, 0, sprite.width, sprite.height}, dst, SDL_FLIP_NONE, {255, 255, 255, alpha})) return;
    SDL_SetTextureColorMod(sprite.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(sprite.texture, alpha);
    SDL_RenderCopy(renderer_, sprite.texture, nullptr, &dst);
}

void SceneRenderer::drawFilled(const engine::Image& image, const Affine& toPixel, const LocalRect& rect,
                               const SpriteTexture& sprite, SDL_Color color) {
    const float f = std::clamp(image.fillAmount, 0.f, 1.f);
    if (f <= 0) return;
    switch (image.fillMethod) {
        case engine::FillMethod::Horizontal:  // from the left edge
            drawQuad(renderer_, toPixel, {rect.left, rect.bottom, rect.width * f, rect.height}, sprite.texture,
                     {0, 0, f, 1}, color, &pixels_);
            return;
        case engine::FillMethod::Vertical:  // from the bottom edge
            drawQuad(renderer_, toPixel, {rect.left, rect.bottom, rect.width, rect.height * f}, sprite.texture,
                     {0, 1 - f, 1, 1}, color, &pixels_);
            return;
        case engine::FillMethod::Radial360: {
            // A fan from the centre, clockwise from twelve o'clock, its rim on the rect's edges.
            const Vec2 c{rect.left + rect.width / 2, rect.bottom + rect.height / 2};
            const float hw = rect.width / 2, hh = rect.height / 2;
            const auto rim = [&](float turn) {
                const float a = turn * 6.2831853f, dx = std::sin(a), dy = std::cos(a);
                const float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f,
                                         std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f);
                return Vec2{c.x + dx * t, c.y + dy * t};
            };
            const float cornerTurn = std::atan2(hw, hh) / 6.2831853f;
            std::vector<float> turns;
            for (int i = 0; i <= 36; ++i) turns.push_back(std::min(f, i / 36.f));
            for (float corner : {cornerTurn, 0.5f - cornerTurn, 0.5f + cornerTurn, 1 - cornerTurn})
                if (corner < f) turns.push_back(corner);
            std::sort(turns.begin(), turns.end());
            turns.erase(std::unique(turns.begin(), turns.end()), turns.end());
            std::vector<LocalVertex> v;
            const auto vertex = [&](Vec2 p) {
                v.push_back({p, {(p.x - rect.left) / rect.width, 1 - (p.y - rect.bottom) / rect.height}, color});
            };
            vertex(c);
            for (float t : turns) vertex(rim(t));
            std::vector<int> idx;
            for (int i = 1; i + 1 < int(v.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
            drawTriangles(renderer_, toPixel, sprite.texture, v, idx);
            return;
        }
    }
}

void SceneRenderer::drawMesh(const engine::Image& image, const Affine& toPixel, const SpriteTexture& sprite, Look look) {
    const int n = int(image.meshVertices.size());
    for (int i : image.meshIndices)
        if (i < 0 || i >= n) {
            if (warnedMeshes_.insert(image.node()->path()).second)
                engine::Log::warning("mesh of " + image.node()->path() + " has an index out of range; not drawn");
            return;
        }
    // The vertices carry their final colours, as the graphic that built them chose.
    std::vector<LocalVertex> v;
    v.reserve(image.meshVertices.size());
    for (const auto& m : image.meshVertices)
        v.push_back({m.position, {m.uv.x, 1 - m.uv.y}, look.grey ? greyed(m.color) : shaded(m.color, look.shade)});
    drawTriangles(renderer_, toPixel, sprite.texture, v, image.meshIndices);
}

TextJob SceneRenderer::textJob(const engine::Text& text, const LocalRect& rect, float rs) {
    TextJob j;
    j.text = text.text;
    j.pixelSize = std::max(1, int(std::lround(float(text.fontSize) * rs)));
    j.minPixelSize = std::max(1, int(std::lround(float(text.fitFloor()) * rs)));
    j.bold = text.bold, j.wrap = text.wrap;
    j.scrolls = text.overflow == engine::TextOverflow::ScrollToEnd;
    j.boxWidth = int(rect.width * rs), j.boxHeight = int(rect.height * rs);
    j.align = horizontal(text.align);
    j.colour = toSdl(text.color);
    return j;
}

const engine::FittedText& SceneRenderer::fit(const TextJob& j) {
    if (j.scrolls) return scrolled_ = {j.text, j.pixelSize};
    return fitter_.fit(j.text, j.pixelSize, j.minPixelSize, j.bold, j.wrap, j.boxWidth, j.boxHeight);
}

SceneRenderer::TextBitmap SceneRenderer::textBitmap(const engine::Node& node, float drawn) {
    const float exact = viewScale_ * rasterStep(drawn / viewScale_);
    if (!deferring_) return {exact, false, false};
    // A text whose drawn size changes (a panel scaling in) keeps the bitmap it has, or takes the one
    // it rests at in an unscaled parent, scaled: fitting and rendering it again at every step of the
    // scale cost a panel's first frames several milliseconds. It gets its own bitmap once it holds still.
    TextScale& last = textScales_[&node];
    if (last.frame != listed_) {  // (a frame may draw a text twice: its region widened, the underlay)
        const bool seen = last.drawn >= 0, moving = last.drawn != drawn;
        last.scaling = seen ? moving : drawn != viewScale_;
        last.rs = !moving ? exact : last.rs > 0 ? last.rs : viewScale_;
        last.drawn = drawn, last.frame = listed_;
    }
    return {last.rs, last.scaling, last.rs != exact};
}

void SceneRenderer::markTextFallback() {
    textFallbacks_ = true;
    if (current_) current_->fallback = current_->fallbackMoves = true;
}

bool SceneRenderer::textMade(const TextJob& j) {
    const engine::FittedText* known =
        j.scrolls ? &fit(j) : fitter_.find(j.text, j.pixelSize, j.minPixelSize, j.bold, j.wrap, j.boxWidth, j.boxHeight);
    return known && texts_.contains(known->text, known->pixelSize, j.bold, 0, j.align, j.colour);
}

void SceneRenderer::askForTexts(std::size_t from, const SDL_Rect& region, bool part) {
    if (!deferring_ || !fonts_.available()) return;
    // Only texts that will show: inside the region and the clips around them.
    std::vector<SDL_Rect> clips{region};
    for (std::size_t i = from; i < draws_.size(); ++i) {
        const Draw& d = draws_[i];
        SDL_Rect inside;
        switch (d.kind) {
            case Draw::Kind::Clip:
                if (intersect(clips.back(), nodeBox(*d.node, d.toPixel), inside)) clips.push_back(inside);
                else i = d.unclip;
                break;
            case Draw::Kind::Unclip: clips.pop_back(); break;
            case Draw::Kind::Node: {
                // (Drawing a part, only what changed since the last frame can be new.)
                const engine::Text* text = d.text;
                if (!text || (part && !d.changed) || text->color.a <= 0 || text->text.empty() ||
                    !intersect(d.bounds, clips.back(), inside))
                    break;
                const float drawn = std::max(axisLength(d.toPixel.a, d.toPixel.b), axisLength(d.toPixel.c, d.toPixel.d));
                if (drawn <= 0) break;
                TextJob job = textJob(*text, rectOf(*d.node), textBitmap(*d.node, drawn).rs);
                if (!textMade(job)) textWorker_.ask(std::move(job));
                break;
            }
        }
    }
}

void SceneRenderer::adoptMadeTexts() {
    for (TextMade& m : textWorker_.take()) {
        const TextJob& j = m.job;
        if (!j.scrolls) fitter_.remember(j.text, j.pixelSize, j.minPixelSize, j.bold, j.wrap, j.boxWidth, j.boxHeight, m.fitted);
        texts_.adopt(m.fitted.text, m.fitted.pixelSize, j.bold, 0, j.align, j.colour, m.block, m.metrics);
    }
}

void SceneRenderer::drawText(const engine::Node& node, const engine::Text& text, const Affine& toPixel, bool caret) {
    if (text.color.a <= 0 || (text.text.empty() && !caret)) return;
    // In the window, a text whose rect lies outside the clips (a list item scrolled out of view) is
    // neither fitted nor rendered. (Screenshots keep it: the layout review looks at every text.)
    if (SDL_Rect shows; deferring_ && current_ && !intersect(current_->bounds, clips_.back(), shows)) return;
    const LocalRect rect = rectOf(node);
    const float drawn = std::max(axisLength(toPixel.a, toPixel.b), axisLength(toPixel.c, toPixel.d));
    if (drawn <= 0) return;
    const TextBitmap raster = textBitmap(node, drawn);
    if (raster.fallback) markTextFallback();
    const float rs = raster.rs;  // texels per local unit
    const int column = int(text.align) % 3, row = int(text.align) / 3;
    const SDL_Color colour = toSdl(text.color);
    TextJob job = textJob(text, rect, rs);
    const bool scrolls = job.scrolls;
    if (deferring_ && !textMade(job)) {
        if (raster.scaling) {
            // Made on the worker, not waited for: it shows from a frame or two later, still small.
            textWorker_.ask(std::move(job));
            markTextFallback();
            return;
        }
        // Made on the worker while the frame drew what lies before it (else here, below).
        if (textWorker_.wait(job, kTextWaitSeconds)) adoptMadeTexts();
    }
    const engine::FittedText& fitted = fit(job);
    const TextTexture t = texts_.get(fitted.text, fitted.pixelSize, text.bold, 0, job.align, colour);

    const float w = float(t.width) / rs, h = float(t.height) / rs;
    // A scrolling line longer than its rect keeps its end (where typing goes) in view.
    const bool clipped = scrolls && w > rect.width;
    const float left = clipped || column == 2 ? rect.left + rect.width - w
                     : column == 0            ? rect.left
                                              : rect.left + (rect.width - w) / 2;
    const float blockHeight = t.texture ? h : float(t.lineHeight) / rs;
    const float top = row == 0 ? rect.bottom + rect.height
                    : row == 1 ? rect.bottom + (rect.height + blockHeight) / 2
                               : rect.bottom + blockHeight;
    if (textReport_ && t.texture)
        textReport_->push_back({&node, std::min(w, rect.width),
                                float((fitted.lineCount - 1) * t.lineHeight + fitted.pixelSize) / rs, fitted.ellipsized,
                                clipped ? rect.left : left, top - h, std::min(w, rect.width), h, float(fitted.pixelSize) / rs});
    // Where the text drew, for the next frame's region (a text may reach past its rect).
    if (current_ && t.texture) widen(current_->bounds, toPixel, {left, top - h, w, h});
    if (current_) current_->textShown = t.texture;
    if (t.texture && (!clipped || pushClip(node, toPixel))) {
        drawQuad(renderer_, toPixel, {left, top - h, w, h}, t.texture, {}, {255, 255, 255, colour.a}, &pixels_);
        if (clipped) popClip();
    }
    if (caret && caretOn_) {
        const float lineHeight = float(t.lineHeight) / rs;
        const float width = std::max(2.f / drawn, float(text.fontSize) * 0.06f);
        const float x = left + float(t.lastLineX + t.lastLineWidth) / rs + width / 2;
        const float y = top - lineHeight * float(t.lineCount);
        drawQuad(renderer_, toPixel, {x, y + lineHeight * 0.1f, width, lineHeight * 0.8f}, nullptr, {}, colour);
    }
}

void SceneRenderer::drawParticles(const engine::ParticleEffect& effect, const Affine& toPixel) {
    const auto& particles = effect.particles();
    if (particles.empty()) return;
    const float drawn = axisLength(toPixel.a, toPixel.b) * std::max(effect.startSize, effect.endSize);
    SpriteRequest request;
    request.width = request.height = drawn;
    request.tint = toSdl(effect.color);
    const SpriteTexture sprite = effect.texture.empty() ? SpriteTexture{} : sprites_.get(effect.texture, request);
    for (const auto& p : particles) {
        const float size = effect.sizeOf(p);
        engine::Color c = sprite.tinted ? engine::Color{} : effect.color;
        c.a = effect.alphaOf(p);
        if (size <= 0 || c.a <= 0) continue;
        const Affine at = toPixel * Affine::trs(p.position, p.rotation, {1, 1});
        drawQuad(renderer_, at, {-size / 2, -size / 2, size, size}, sprite.texture, {}, toSdl(c), &pixels_);
    }
}

bool SceneRenderer::pushClip(const engine::Node& node, const Affine& toPixel) {
    SDL_Rect inside;
    if (!intersect(clips_.back(), nodeBox(node, toPixel), inside)) return false;
    clips_.push_back(inside);
    SDL_RenderSetClipRect(renderer_, &inside);
    return true;
}

void SceneRenderer::popClip() {
    clips_.pop_back();
    SDL_RenderSetClipRect(renderer_, &clips_.back());
}

}  // namespace backend
