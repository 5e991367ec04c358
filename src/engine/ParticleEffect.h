#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

struct Particle {
    Vec2 position;  // local units
    Vec2 velocity;
    float age = 0, life = 1;
    float rotation = 0, spin = 0;
};

// A burst of sprites flying out from the node's centre, fading and shrinking over their life.
class ParticleEffect : public Component {
public:
    std::string texture;  // sprite path
    int burstCount = 16;
    float lifetime = 0.5f;
    float speed = 400;     // units per second, randomised +-50 %
    float startSize = 40, endSize = 0;
    float gravity = -600;  // units per second squared along y
    Color color;

    void play();
    void stop() { particles_.clear(); }
    bool isPlaying() const { return !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Size and alpha of a particle at its age.
    float sizeOf(const Particle& p) const;
    float alphaOf(const Particle& p) const;

    std::unique_ptr<Component> clone() const override;

protected:
    void update(float dt) override;

private:
    std::vector<Particle> particles_;
};

}  // namespace engine
