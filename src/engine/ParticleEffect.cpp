/*
 * Simulates a burst: play() replaces the particles with randomised ones at the node's origin,
 * update() moves them and drops the expired, and size and alpha are derived from age on request.
 */
#include "engine/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/Random.h"

namespace engine {

void ParticleEffect::play() {
    particles_.clear();
    particles_.reserve(std::size_t(std::max(0, burstCount)));
    for (int i = 0; i < burstCount; ++i) {
        const float angle = Random::value() * 6.2831853f;
        const float v = speed * (0.5f + Random::value());
        Particle p;
        p.velocity = {std::cos(angle) * v, std::sin(angle) * v};
        // For Random::value() from 0 to 1, a lifetime of 0.5 gives lives of 0.35 to 0.65.
        p.life = lifetime * (0.7f + 0.6f * Random::value());
        p.spin = (Random::value() - 0.5f) * 720;
        particles_.push_back(p);
    }
}

void ParticleEffect::update(float dt) {
    for (auto& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so gravity already counts in this step.
        p.velocity.y += gravity * dt;
        p.position = p.position + p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
}

float ParticleEffect::sizeOf(const Particle& p) const {
    // A life of zero gives the end size instead of dividing by zero.
    return lerp(startSize, endSize, p.life > 0 ? std::clamp(p.age / p.life, 0.f, 1.f) : 1.f);
}

float ParticleEffect::alphaOf(const Particle& p) const {
    return color.a * (p.life > 0 ? 1 - std::clamp(p.age / p.life, 0.f, 1.f) : 0.f);
}

std::unique_ptr<Component> ParticleEffect::clone() const {
    auto e = std::make_unique<ParticleEffect>(*this);
    // The copy brings live particles along; clearing them makes the clone start idle.
    e->particles_.clear();
    return e;
}

}  // namespace engine
