#include "backend/render/SceneRenderer.h"

#include <malloc.h>

#include <algorithm>
#include <cmath>

#include "backend/render/LetterboxBars.h"
#include "backend/software/BitmapTexture.h"
#include "engine/Graphic.h"
#include "engine/LayoutDraws.h"
#include "engine/Prefab.h"
#include "engine/Resources.h"

namespace backend {

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, const engine::Resources& resources, SDL_Surface* output)
    : renderer_(renderer),
      fonts_(resources.root()),
      sprites_(renderer, resources),
      texts_(renderer, fonts_),
      pixels_(renderer, output),
      software_(isSoftwareRenderer(renderer)) {
#ifdef __GLIBC__
    // Bitmaps are large and come and go. Each in a mapping of its own goes back to the system when
    // freed; in the heap (glibc raises its threshold past the first large block freed) it leaves
    // holes that stay resident.
    mallopt(M_MMAP_THRESHOLD, kOwnMapping);
#endif
}

SceneRenderer::~SceneRenderer() { underlay_.release(); }

std::uint64_t SceneRenderer::prepare(engine::Scene& scene, const Letterbox& box) {
    ++listed_;
    viewScale_ = box.scale;
    list_.build(scene);
    box.canvasRect(canvas_.x, canvas_.y, canvas_.w, canvas_.h);
    // The caches hold as many screens' worth of texels as suit the window: a large window's bitmaps
    // are large, a small one's should not sit on a large window's budget.
    if (const std::size_t screen = std::size_t(box.pixelWidth) * std::size_t(box.pixelHeight) * 4; screen != screenBytes_) {
        screenBytes_ = screen;
        sprites_.setBudget(std::max(kSpriteFloor, screen * kSpriteScreens));
        texts_.setBudget(std::max(kTextFloor, screen / 2));
    }
    FrameHash hash;
    hash.add(box.pixelWidth);
    hash.add(box.pixelHeight);
    hash.add(list_.caretText());
    hash.add(list_.caretOn());
    frame_.build(list_, box.worldToPixel(), hash);
    scheduler_.beginFrame(viewScale_, listed_);
    painter_.beginFrame(canvas_, viewScale_);
    return hash.value();
}

void SceneRenderer::draw(engine::Scene& scene, const Letterbox& box) {
    prepare(scene, box);
    render();
}

void SceneRenderer::render(bool whole) {
    // A changed text that drew outside the damage leaves the damage wrong: the frame is drawn whole.
    while (!renderOnce(whole)) whole = true;
    drawn_ = frame_;
    scheduler_.renderPrefetched(kTextPrefetchSeconds);
    underlay_.endFrame();
    if (--framesToStaleCheck_ == 0) {
        framesToStaleCheck_ = kStaleCheckFrames;
        trimCaches(kStaleFrames);
    }
}

bool SceneRenderer::renderOnce(bool whole) {
    painter_.clearTextFallbacks();
    scheduler_.adoptMade();
    // Every texture on screen counts as used in this frame, also where it is not drawn again.
    keepShown();
    const bool part = software_ && !whole && findDamage();
    SDL_RenderSetClipRect(renderer_, nullptr);
    drawnDamage_.clear();
    const std::size_t n = frame_.size();
    if (!part) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        if (bars_) fillLetterboxBars(renderer_, canvas_, bars_->first, bars_->second);
        scheduler_.askForFrame(frame_, list_, 0, canvas_, false);
        painter_.paint(frame_, list_, 0, n, canvas_, false, canvas_);
        SDL_Rect all{};
        SDL_GetRendererOutputSize(renderer_, &all.w, &all.h);
        drawnDamage_.push_back(all);
        return true;
    }
    const auto drawBelow = [this](std::size_t count, const SDL_Rect& part) {
        painter_.paint(frame_, list_, 0, count, part, true, part);
    };
    for (std::size_t k = 0; k < damage_.rects().size(); ++k) {
        const SDL_Rect rect = damage_.rects()[k].rect;
        // The underlay serves the largest damage rect; the others (small, far from it) are drawn whole.
        const std::size_t from = k == 0 ? underlay_.serve(frame_, damage_.rects()[k].first, rect, drawBelow) : 0;
        scheduler_.askForFrame(frame_, list_, from, rect, true);
        if (from > 0) {
            SDL_RenderSetClipRect(renderer_, &rect);
        } else {
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_RenderFillRect(renderer_, &rect);
        }
        if (painter_.paint(frame_, list_, from, n, rect, true, rect)) return false;
        drawnDamage_.push_back(rect);
        if (from > 0) underlay_.used(rect);
    }
    return true;
}

bool SceneRenderer::findDamage() {
    damage_.clear(canvas_);
    if (drawn_.empty()) return false;
    // A fallback bitmap that waits for the worker's bitmap draws the same again until one comes.
    const bool bitmapsCame = sprites_.adoptions() != adoptionsSeen_;
    adoptionsSeen_ = sprites_.adoptions();
    diff(drawn_, frame_, bitmapsCame, damage_);
    return true;
}

void SceneRenderer::prefetch(const engine::PrefabNode& layout, const Letterbox& box, const SpriteChoices& choices) {
    for (const engine::LayoutDraw& draw : engine::layoutDraws(layout)) {
        if (draw.text) scheduler_.prefetch(draw, box.scale);
        else prefetchSprites(draw, box.scale, choices);
    }
}

void SceneRenderer::prefetchSprites(const engine::LayoutDraw& draw, float viewScale, const SpriteChoices& choices) {
    const engine::PrefabNode& node = *draw.node;
    const engine::Image& image = *draw.image;
    std::vector<std::string> sprites;
    if (!image.sprite.empty()) sprites.push_back(image.sprite);
    if (const auto chosen = choices.find(node.name); chosen != choices.end())
        sprites.insert(sprites.end(), chosen->second.begin(), chosen->second.end());
    for (const std::string& sprite : sprites) {
        if (sprites_.isMissing(sprite)) continue;
        float w = node.size.x, h = node.size.y;
        if (image.preserveAspect) {
            const float aspect = sprites_.aspect(sprite);
            w = std::min(node.size.x, node.size.y * aspect), h = std::min(node.size.y, node.size.x / aspect);
        }
        SpriteRequest request;
        request.width = w * std::fabs(draw.scale.x) * viewScale;
        request.height = h * std::fabs(draw.scale.y) * viewScale;
        request.tint = toSdl(image.color);
        sprites_.prefetch(sprite, request);
    }
}

void SceneRenderer::enterIdle() {
    underlay_.release();
    pixels_.release();
    trimCaches(0);
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

void SceneRenderer::trimCaches(std::uint64_t sparedFrames) {
    // What closed panels and past screens left behind shrinks to a couple of screens' worth.
    sprites_.trim(screenBytes_ * kIdleSpriteScreens, sparedFrames);
    texts_.trim(screenBytes_ / 4, sparedFrames);
    std::unordered_set<const engine::Node*> onScreen;
    for (const FrameEntry& d : drawn_.entries)
        if (d.kind == FrameEntry::Kind::Text) onScreen.insert(d.node);
    scheduler_.keepScalesOf(onScreen);
}

void SceneRenderer::keepShown() {
    shown_.clear();
    for (const EntryState& s : drawn_.states) {
        if (s.spriteShown) shown_.insert(s.spriteShown);
        if (s.textShown) shown_.insert(s.textShown);
    }
    sprites_.beginFrame(shown_);
    texts_.beginFrame();
    texts_.keep(shown_);
}

}  // namespace backend
