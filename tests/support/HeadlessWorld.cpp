/*
 * Gives each test a game on its own temporary data directory, loads scenes by name and advances
 * them in fixed steps, so equal frame counts mean equal game time.
 */
#include "support/HeadlessWorld.h"

#include "platform/ads/Reachability.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <unistd.h>

#include "app/HeadlessDriver.h"

namespace testsupport {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    // The process id separates parallel runs and the counter separates directories within one run.
    path_ = std::filesystem::temp_directory_path() /
            ("tollivex-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

HeadlessWorld::HeadlessWorld(WorldOptions options) {
    tollivex::GameOptions g;
    g.dataDir = dir_.path();
    g.seed = options.seed;
    g.today = options.today;
    g.firstScene = options.firstScene;
    game_ = std::make_unique<tollivex::Game>(g);
    // Tests see the same network on every machine; the ones about reachability set their own.
    platform::Network::setReachability(platform::Reachability::LocalNetwork);
}

// A failed ASSERT returns only from load; the calling test carries on.
void HeadlessWorld::load(const std::string& scene) { ASSERT_TRUE(world().loadSceneNow(scene)) << "scene " << scene; }

void HeadlessWorld::frames(int n) {
    for (int i = 0; i < n; ++i) game_->frame(tollivex::kHeadlessFrameTime);
}

void HeadlessWorld::seconds(double s) { frames(static_cast<int>(std::lround(s / tollivex::kHeadlessFrameTime))); }

}   // namespace testsupport
