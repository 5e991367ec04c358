#pragma once
#include "engine/Component.h"

namespace engine {
class ParticleEffect;
}

// The merge burst of a card view: picks the texture of the card's value, and keeps the burst at its
// own size while the card shrinks and grows back around it.
class ItemCardParticleSystem : public engine::Component {
public:
    static constexpr const char* TexturePath = "Image/ItemCardParticleSystem/{0}";

    void SetMaterial(int value);

protected:
    void awake() override;
    void update(float dt) override;

private:
    engine::ParticleEffect* effect_ = nullptr;
};
