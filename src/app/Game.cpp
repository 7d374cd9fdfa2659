#include "app/Game.h"

#include "app/Registration.h"
#include "data/DefaultContent.h"
#include "data/StorageHandler.h"
#include "platform/ads/Ads.h"
#include "platform/audio/AudioMixer.h"
#include "platform/content/ContentLibrary.h"
#include "ui/OptionScript.h"
#include "ui/ScreenNotice.h"
#include "platform/core/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/fx/FxSystem.h"
#include "platform/physics/Physics.h"
#include "platform/store/SettingsStore.h"
#include "platform/widgets/WidgetSystem.h"

namespace tollivex {

namespace {
// The settings file is replaced at the end of every frame that changed the store.
class SettingsFlush final : public platform::WorldSystem {
public:
    void endFrame(platform::World&) override { platform::Settings::store().flushInBackground(); }
};

// Saves are written by the background writer; their outcomes reach the game at the start of a frame.
class SaveOutcomes final : public platform::WorldSystem {
public:
    explicit SaveOutcomes(bool wait) : wait_(wait) {}
    void beginFrame(platform::World&) override {
        if (wait_) {
            StorageHandler::settle();
        } else {
            StorageHandler::deliverSaved();
        }
    }
    // Leaving a screen waits for its saves, so that their outcomes reach the objects that asked for them.
    void sceneLeaving(platform::World&) override { StorageHandler::settle(); }

private:
    bool wait_;
};

// Particle systems with collision cast each particle's path of the frame through physics; solid colliders
// only (trigger zones have no surface to hit), and the hit side is told the way a contact would be.
void connectParticleCollisions(platform::World& world) {
    platform::PhysicsSystem* physics = &platform::installPhysics(world);
    platform::ParticleCollisionHook hook;
    hook.cast = [physics](platform::Vec3 from, platform::Vec3 to, platform::ParticleHit& hit) {
        platform::Vec3 path = to - from;
        float length = path.magnitude();
        platform::RaycastHit ray;
        if (!(length > 0) || !physics->raycast(from, path / length, length, &ray, platform::QueryTriggers::Ignore) ||
            !ray.collider) {
            return false;
        }
        hit.point = ray.point;
        hit.collider = ray.collider.get();
        return true;
    };
    hook.castAll = [physics, hits = std::vector<platform::RaycastHit>()](
                       const std::vector<platform::Vec3>& from, const std::vector<platform::Vec3>& to,
                       std::vector<platform::ParticleHit>& out) mutable {
        physics->raycastSegments(from, to, hits, platform::QueryTriggers::Ignore);
        out.assign(hits.size(), platform::ParticleHit{});
        for (std::size_t i = 0; i < hits.size(); ++i) {
            if (platform::Collider* c = hits[i].collider.get()) out[i] = {hits[i].point, c};
        }
    };
    hook.report = [physics](platform::GameObject& emitter, platform::Component& collider) {
        if (auto* c = dynamic_cast<platform::Collider*>(&collider)) physics->reportParticleHit(emitter, *c);
    };
    hook.push = [](platform::Component& collider, platform::Vec3 impulse) {
        auto* c = dynamic_cast<platform::Collider*>(&collider);
        if (platform::Rigidbody* body = c ? c->attachedRigidbody() : nullptr) {
            body->addForce(impulse, platform::ForceMode::Impulse);
        }
    };
    platform::installFx(world).setCollisionHook(std::move(hook));
}
}   // namespace

std::filesystem::path defaultContentRoot() { return platform::ContentLibrary::defaultRoot(); }

Game::Game(GameOptions options)
    : options_(std::move(options)), content_(std::make_unique<platform::ContentLibrary>(options_.contentRoot)) {
    registerAllComponents();
    platform::Application::reset();   // listeners of an earlier game's objects are gone with it
    platform::Random::seed(options_.seed);
    if (options_.today) {
        platform::Clock::setToday(*options_.today);
    } else {
        platform::Clock::clearToday();
    }
    platform::Assets::clearCache();
    StorageHandler::setDataFolder(options_.dataDir);
    // A save cut short by a crash is finished or undone before anything reads the folder.
    StorageHandler::recoverFolder();
    platform::Settings::store().attach(options_.dataDir);
    world_ = std::make_unique<platform::World>();
    world_->addSystem<SaveOutcomes>(options_.framesWaitForSaves);
    world_->addSystem<SettingsFlush>();
    world_->addSystem<ScreenNotices>();   // a button whose screen is not made yet says so
    platform::installWidgets(*world_);
    platform::installAudio(*world_);
    platform::installAds(*world_);
    platform::installFx(*world_);
    platform::installPhysics(*world_);
    connectParticleCollisions(*world_);
    content_->install(*world_);
}

Game::~Game() { flushStores(); }

bool Game::boot() {
    // The startup scene holds the first-run setup, and every other screen expects the save files it makes (the
    // result panel cannot credit a level without an account). A game started straight in another scene
    // (--scene, a level's replay) gets the same setup here; files that exist are left as they are.
    if (options_.firstScene != kStartupScene) runFirstRunSetup(platform::Clock::dayOfYear());
    OptionScript::applyMasterVolume(*world_);
    return world_->loadSceneNow(options_.firstScene);
}

void Game::frame(float dt) { world_->step(dt); }

void Game::flushStores() {
    StorageHandler::settle();
    platform::Settings::flushIfChanged();
}

}   // namespace tollivex
