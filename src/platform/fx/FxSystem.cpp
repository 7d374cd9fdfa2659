/*
 * Steps the enlisted particle systems each frame, resets the render settings when a scene starts
 * loading, and registers the effects components and asset loaders. A system's run_.listed flag
 * mirrors its presence in systems_: enlist sets it, and advance clears it when dropping the
 * system.
 */
#include "platform/fx/FxSystem.h"
#include "platform/fx/Light.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include "platform/core/Log.h"
#include "platform/fx/Animator.h"
#include "platform/fx/Material.h"
#include "platform/fx/Model.h"
#include "platform/fx/RenderSettings.h"
#include "platform/fx/Renderer.h"
#include "platform/widgets/Sprite.h"

namespace platform {

FxSystem& FxSystem::of(World& world) {
    FxSystem* s = world.system<FxSystem>();
    return s ? *s : world.addSystem<FxSystem>();
}

void FxSystem::enlist(ParticleSystem& system) {
    // The flag makes repeated calls harmless; a second entry would simulate the system twice a
    // frame.
    if (system.run_.listed) return;
    system.run_.listed = true;
    systems_.emplace_back(&system);
}

void FxSystem::advance(World&, float, float scaledDt) {
    // By index over the systems present now: a collision report may enable another system, which joins
    // the list for the next frame.
    const std::size_t count = systems_.size();
    // Indexing also survives the vector reallocating when enlist appends during simulate, which
    // would invalidate iterators.
    for (std::size_t i = 0; i < count; ++i) {
        ParticleSystem* s = systems_[i].get();
        if (s && s->isActiveAndEnabled()) s->simulate(scaledDt, &collision_);
    }
    // Pruning waits until the loop is over, so no index shifts while systems are being simulated.
    std::erase_if(systems_, [](const Handle<ParticleSystem>& h) {
        ParticleSystem* s = h.get();
        if (s && s->isActiveAndEnabled()) return false;
        // Without this, enlist would return early and the system could never rejoin the list.
        if (s) s->run_.listed = false;   // onEnable puts it back
        return true;
    });
}

void FxSystem::sceneLoading(World&, std::string_view) { RenderSettings::reset(); }

// ========================================================================================= registration =====

namespace {
std::shared_ptr<void> loadMaterial(const std::string& name) {
    // The name becomes part of a path, so it is checked before the path is built.
    if (!isSafeAssetName(name)) {
        Log::error("material name \"" + name + "\" is not a plain name inside content/materials");
        return nullptr;
    }
    auto file = contentFolder() / "materials" / (name + ".json");
    // A missing file gives null without a log line, while a file that fails to load is logged.
    if (!std::filesystem::is_regular_file(file)) return nullptr;
    std::string error;
    auto m = Material::fromFile(name, file, error);
    if (!m) Log::error(error);
    return m;
}
}   // namespace

void registerFxComponents() {
    auto& r = ComponentRegistry::instance();
    r.add<ParticleSystem>("ParticleSystem");
    r.add<Light>("Light");
    r.add<MeshRenderer>("MeshRenderer");
    r.add<Animator>("Animator");
    r.add<RenderSettingsComponent>("RenderSettings");
    Assets::registerKind(Material::kAssetKind, loadMaterial);
    Assets::registerKind(Model::kAssetKind, loadModelAsset);
}

FxSystem& installFx(World& world) { return FxSystem::of(world); }

}   // namespace platform
