// The effects service: advances every particle system on the scaled frame time (frame phase 7), resets the
// render settings when a scene loads, and carries the particle collision query that physics provides.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/fx/ParticleSystem.h"

namespace platform {

class FxSystem final : public WorldSystem {
public:
    /// The world's effects system, installed on first use.
    static FxSystem& of(World& world);

    void advance(World& world, float realDt, float scaledDt) override;
    void sceneLoading(World& world, std::string_view name) override;

    void setCollisionHook(ParticleCollisionHook hook) { collision_ = std::move(hook); }
    const ParticleCollisionHook& collisionHook() const { return collision_; }

    /// Adds a system to those advanced each frame (ParticleSystem::onEnable does this). Systems that are gone,
    /// inactive or disabled drop out of the list by themselves.
    void enlist(ParticleSystem& system);

private:
    ParticleCollisionHook collision_;
    std::vector<Handle<ParticleSystem>> systems_;   // in the order they were first enabled
};

/// Registers ParticleSystem, Light, MeshRenderer, Animator and RenderSettingsComponent and the material loader.
void registerFxComponents();
/// Installs the effects system in `world` (idempotent).
FxSystem& installFx(World& world);

}   // namespace platform
