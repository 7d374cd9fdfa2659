// Test support for level play: the test level's content loaded headless under any scene name, with a chosen
// account, mode and seed, and short silent clips so that jingles end on cue.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "data/PlayerAccount.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "play/CircleHealthbar.h"
#include "play/GameController.h"
#include "play/GameTouchController.h"
#include "play/PlayLogicScript.h"
#include "play/PlayerActionScript.h"
#include "play/TimeCounterComponent.h"
#include "play/ballMovement.h"
#include "support/HeadlessWorld.h"

namespace leveltest {

struct LevelSetup {
    std::string scene = "level test";   // the name the level is loaded under (chapter rules read it)
    int gameMode = 0;                   // 1: Time Attack
    int showTutorial = 0;
    tollivex::PlayerAccount account{};
    std::uint64_t seed = 1;
    double jingleSeconds = 1.0;   // length of the success and failure jingles
    int soundVolume = 1;
    int musicVolume = 1;
    std::function<void(platform::World&)> beforeLoad{};   // objects that come from earlier scenes
};

class ChapterLevelWorld {
public:
    explicit ChapterLevelWorld(LevelSetup setup = {});

    testsupport::HeadlessWorld& hw() { return hw_; }
    platform::World& world() { return hw_.world(); }
    void frames(int n) { hw_.frames(n); }
    void seconds(double s) { hw_.seconds(s); }

    platform::GameObject& controllerObject();
    tollivex::PlayLogicScript& level();
    tollivex::GameTouchController& sounds();
    tollivex::GameController& blocker();
    tollivex::TimeCounterComponent& timeBar();
    platform::GameObject& ball();
    tollivex::PlayerActionScript& actions();
    tollivex::CircleHealthbar& health();
    tollivex::ballMovement& mover();

    /// An active object by name or path; fails the test when there is none.
    platform::GameObject& object(const std::string& path);
    /// A copy of a template placed in the level.
    platform::GameObject& spawn(const std::string& prefab, platform::Vec3 at = {});

    // The contact rules, called as the physics would call them for a touch of `zone` (its first collider).
    void enterTrigger(platform::GameObject& zone);
    void stayTrigger(platform::GameObject& zone, int steps = 1);
    void exitTrigger(platform::GameObject& zone);
    /// A contact with `other`, touching its collider on the child `colliderChild` ("" for its own).
    void collide(platform::GameObject& other, const std::string& colliderChild = "", bool stay = false);

    /// The fading notice's current string.
    std::string notice();
    /// The name of the clip on the effect player, "" for none.
    std::string playingClip();
    /// Frames until the effect player is quiet (at most `limit` seconds).
    void untilQuiet(double limit = 5);

private:
    testsupport::HeadlessWorld hw_;
};

/// Counts the active scene objects with this exact name.
int countNamed(platform::World& world, const std::string& name);

}   // namespace leveltest
