/*
 * Gives the burst the texture for a card's value and, while the burst plays, rewrites its own
 * scale each frame so that the parent card's scale cancels out.
 */
#include "game/ItemCardParticleSystem.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ParticleEffect.h"

namespace {
// Below this parent scale the burst is left as it is rather than blown up without bound.
constexpr float kSmallestParentScale = 0.05f;
}  // namespace

void ItemCardParticleSystem::awake() {
    effect_ = getComponent<engine::ParticleEffect>();
    if (!effect_) engine::Log::error("ItemCardParticleSystem: no particle effect on " + node()->path());
}

void ItemCardParticleSystem::SetMaterial(int value) {
    if (!effect_) return;
    std::string path = TexturePath;
    // Value 64 turns the pattern into Image/ItemCardParticleSystem/64.
    path.replace(path.find("{0}"), 3, std::to_string(value));
    effect_->texture = path;
}

void ItemCardParticleSystem::update(float) {
    const engine::Node* card = node()->parent();
    if (!card || !effect_ || !effect_->isPlaying()) {
        if (node()->scale().x != 1) node()->setScale(1.f);
        return;
    }
    // A card at 0.5 gives 2, so the product stays 1; the floor caps the factor at 20.
    node()->setScale(1.f / std::max(card->scale().x, kSmallestParentScale));
}
