// The contact rules of the chapter levels, on the player's ball.
//
// Turns what the ball enters, stays in, leaves, bumps into or is hit by into score, coins, the diamond,
// time, damage, notices and sounds; keeps the last safe point for a resurrection; and at the success portal
// freezes the ball and hands the results to the result screen through the settings store. The score and
// coins live only here until then; the account is credited by the result screen.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/FieldsFwd.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"

namespace tollivex {

class GameController;
class GameTouchController;
class PlayLogicScript;

class PlayerActionScript : public platform::Component {
public:
    platform::Handle<platform::Text> scoreCounter;     // set by the level controller
    platform::Handle<platform::Text> coinCounter;      // set by the level controller
    platform::Handle<platform::Image> diamondSprite;   // inactive until the level's diamond is taken
    bool isDoubleCount = false;                        // coin doubling (the coin-attractor fruit)
    int score = 0;
    int coin = 0;
    platform::Handle<platform::GameObject> gameControllerObject;   // the object tagged "GameController"
    platform::Handle<GameTouchController> gameTouchController;
    platform::Handle<GameController> gameController;
    platform::Vec3 lastSafeGround;   // where a resurrected ball reappears
    float speed = 0;                 // the mover's ballSpeed at start
    float rushspeed = 0;             // the mover's rushSpeed at start

    static void declareFields(platform::Fields<PlayerActionScript>& f);

    /// Score back to 0 (the coins stay) and the counter redrawn.
    void resetScore();
    /// Stores `lastPoint` one unit higher as the resurrection point.
    void setLastSafeGround(platform::Vec3 lastPoint);
    platform::Vec3 getLastSafeGround() const { return lastSafeGround; }

    void start() override;
    void onTriggerEnter(platform::Collider& other) override;
    void onTriggerStay(platform::Collider& other) override;
    void onTriggerExit(platform::Collider& other) override;
    void onCollisionEnter(const platform::Collision& collision) override;
    void onCollisionStay(const platform::Collision& collision) override;
    void onParticleCollision(platform::GameObject& emitter) override;

private:
    void findController();
    void applyPickupRule(platform::GameObject& zone);
    void successSequence(platform::GameObject& portal);
    void fallDown();
    void checkpoint(platform::GameObject& point);
    void openDoor(const platform::GameObject& key);
    void pushAwayFrom(const platform::GameObject& shot, float force);
    void swallowCheck(platform::GameObject& enemy);
    void switchGravity(platform::GameObject& generator);
    void redrawCounters();
    void damage(float points);
    void notice(const char* text, platform::Color color, float seconds = 2);
    void sound(const char* name);
    void stars(const platform::GameObject& at, int type);

    bool finished_ = false;   // the success sequence ran; nothing counts after it
};

}   // namespace tollivex
