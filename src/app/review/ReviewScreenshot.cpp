/*
 * Captures the frames with and without texts, runs the layout review and the screen review, and
 * merges both into one JSON object.
 */
#include "app/review/ReviewScreenshot.h"

#include "app/LayoutReview.h"
#include "app/review/CaptureFrames.h"
#include "app/review/ScreenReview.h"
#include "engine/Resources.h"

namespace app::review {

std::optional<nlohmann::json> reviewScreenshot(engine::Scene& scene, backend::Window& window, backend::SceneRenderer& renderer,
                                               const engine::Resources& resources,
                                               const std::vector<backend::DrawnText>& texts, std::string& error) {
    // Capturing draws the scene twice more; reporting is switched off first so that those draws
    // report no texts.
    renderer.reportTexts(nullptr);
    Frame shown, bare;
    if (!captureFrames(scene, window, renderer, shown, bare, error)) return std::nullopt;
    nlohmann::json review = reviewLayout(scene, texts);
    const nlohmann::json seen =
        reviewScreen(scene, texts, shown, bare, [&](std::string_view sprite) { return !resources.spritePath(sprite).empty(); });
    // The contrast list is taken over whole, while the screen's problems are added behind the
    // layout's.
    review["contrast"] = seen["contrast"];
    for (const auto& p : seen["problems"]) review["problems"].push_back(p);
    return review;
}

}  // namespace app::review
