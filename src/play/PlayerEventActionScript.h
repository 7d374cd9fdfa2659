// The contact rules of the event scenes and the daily bonus level, on the player's ball.
//
// Like the chapter rules it keeps the score and coins and hands them to the result screen at the success
// portal, but its pickups are the events' (coins, two fruits, hourglasses that act on the scene's event
// controller, keys, the diamond), monsters can be stomped on the head in Monster Hunt, a body hit costs by
// the monster's kind, score milestones are announced, and in Survival score and coins come in every second.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/FieldsFwd.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"

namespace tollivex {

class GameController;
class GameTouchController;

class PlayerEventActionScript : public platform::Component {
public:
    platform::Handle<platform::Text> scoreCounter;     // set by the level controller
    platform::Handle<platform::Text> coinCounter;      // set by the level controller
    platform::Handle<platform::Text> towerCounter;     // Tower Climb's floor display, set by the level controller
    platform::Handle<platform::Image> diamondSprite;   // inactive until the event's diamond is taken
    bool isDoubleCount = false;                        // nothing sets it in events; the scene may
    int score = 0;
    int coin = 0;
    platform::Handle<platform::GameObject> gameControllerObject;   // the object tagged "GameController"
    platform::Handle<GameTouchController> gameTouchController;
    platform::Handle<GameController> gameController;
    int survivalTime = 0;       // seconds of Survival income paid so far
    bool finished = false;      // the portal or the fall line was reached; the income stops
    int highLineMultiply = 1;   // the next score milestone, in milestone steps
    platform::RoutineHandle survivalGameCaroutine;

    static void declareFields(platform::Fields<PlayerEventActionScript>& f);

    void start() override;
    void onTriggerEnter(platform::Collider& other) override;
    void onTriggerStay(platform::Collider& other) override;
    void onCollisionEnter(const platform::Collision& collision) override;
    void onCollisionStay(const platform::Collision& collision) override;

private:
    void findController();
    void applyPickupRule(platform::GameObject& zone);
    void takeHourglass();
    void openDoor();
    void successSequence(platform::GameObject& portal);
    void fallDown();
    void floorMarker(platform::GameObject& zone);
    void stomp(platform::GameObject& enemy);
    void checkMilestone(int step);
    platform::Routine survivalIncome();
    void redrawCounters();
    void addScore(long long points);
    void addCoins(long long coins);
    void damage(float points);
    void notice(const std::string& text, platform::Color color, float seconds = 2);
    void sound(const char* name);
    void stars(const platform::GameObject& at, int type);
    void showFloor(const std::string& objectName);
};

}   // namespace tollivex
