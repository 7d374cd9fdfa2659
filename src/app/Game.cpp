#include "app/Game.h"

#include "app/Registration.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace tollivex {

Game::Game(GameOptions options) : options_(std::move(options)), content_(options_.contentRoot) {
    registerAllComponents();
    platform::Random::seed(options_.seed);
    if (options_.today) {
        platform::Clock::setToday(*options_.today);
    } else {
        platform::Clock::clearToday();
    }
    platform::Assets::clearCache();
    world_ = std::make_unique<platform::World>();
    content_.install(*world_);
}

Game::~Game() { flushStores(); }

bool Game::boot() { return world_->loadSceneNow(options_.firstScene); }

void Game::frame(float dt) { world_->step(dt); }

void Game::flushStores() {}

} // namespace tollivex
