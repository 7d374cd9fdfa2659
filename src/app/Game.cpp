#include "app/Game.h"

#include "app/Registration.h"
#include "data/StorageHandler.h"
#include "platform/ads/Ads.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/fx/FxSystem.h"
#include "platform/store/SettingsStore.h"
#include "platform/widgets/WidgetSystem.h"

namespace tollivex {

namespace {
// The settings file is replaced at the end of every frame that changed the store.
class SettingsFlush final : public platform::WorldSystem {
public:
    void endFrame(platform::World&) override { platform::Settings::flushIfChanged(); }
};
} // namespace

Game::Game(GameOptions options) : options_(std::move(options)), content_(options_.contentRoot) {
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
    platform::Settings::store().attach(options_.dataDir);
    world_ = std::make_unique<platform::World>();
    world_->addSystem<SettingsFlush>();
    platform::installWidgets(*world_);
    platform::installAudio(*world_);
    platform::installAds(*world_);
    platform::installFx(*world_);
    content_.install(*world_);
}

Game::~Game() { flushStores(); }

bool Game::boot() { return world_->loadSceneNow(options_.firstScene); }

void Game::frame(float dt) { world_->step(dt); }

void Game::flushStores() { platform::Settings::flushIfChanged(); }

} // namespace tollivex
