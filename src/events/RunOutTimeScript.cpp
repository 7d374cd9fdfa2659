#include "events/RunOutTimeScript.h"

#include "events/EventSpawning.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/World.h"

using namespace platform;

namespace tollivex {

namespace {
constexpr int kKeyEvery = 30;   // seconds
constexpr float kKeyHeight = 2;
constexpr int kFirstHourglass = 15;                            // seconds
constexpr float kLeastRestoration = 10;                        // the restored time shrinks while above this...
constexpr float kShrinkLowest = 0.2f, kShrinkHighest = 0.3f;   // ...by a draw between these
constexpr Vec3 kDiamondPlace{2, 1, 0};
constexpr int kDiamondGiven = 1004;   // above every draw: one diamond at most
constexpr int kDoorSteps = 90;        // one degree each: a quarter turn
constexpr float kDoorStepWait = 0.01f;

struct Zone {
    float x0, x1, y0, y1, z0, z1;
};
// The corridors' coin zones, by number 1 to 8.
constexpr Zone kZones[8] = {{2, 37.5f, 0.5f, 2, -2.5f, 1.5f}, {34, 38, 0.5f, 2, -18, 23},  {34, 60, 1, 2, -26, -23},
                            {34, 38, 0.5f, 2, 29, 46},        {65, 78, 0.5f, 2, -26, -23}, {34, 38, 0.5f, 2, 54, 77},
                            {87, 110, 0.5f, 2, -26, -23},     {34, 38, 0.5f, 2, 82, 94}};

using eventspawn::drawWhole;
}   // namespace

void RunOutTimeScript::declareFields(Fields<RunOutTimeScript>& f) {
    using R = RunOutTimeScript;
    f.field("keys", &R::keys).field("doors", &R::doors);
    f.field("bronzeCoin", &R::bronzeCoin).field("silverCoin", &R::silverCoin).field("goldCoin", &R::goldCoin);
    f.field("hourGlass", &R::hourGlass).field("diamond", &R::diamond);
    f.field("hourglassRestorationRate", &R::hourglassRestorationRate).field("luck", &R::luck);
    f.field("maxluck", &R::maxluck).field("timeCounter", &R::timeCounter).field("keyCount", &R::keyCount);
    f.field("doorCount", &R::doorCount).field("hourglasslocationRange", &R::hourglasslocationRange);
    f.field("hourglasstimeInterval", &R::hourglasstimeInterval).field("coinSpawnRate", &R::coinSpawnRate);
}

Vec3 RunOutTimeScript::coinSpawnVectorSelection(int selection) {
    if (selection < 1 || selection > 8) return {};
    const Zone& z = kZones[selection - 1];
    float x = Random::range(z.x0, z.x1);   // x, then y, then z
    float y = Random::range(z.y0, z.y1);
    float w = Random::range(z.z0, z.z1);
    return {x, y, w};
}

void RunOutTimeScript::create(const Handle<GameObject>& original, Vec3 at, bool flat) {
    const GameObject* tmpl = original.get();
    if (!tmpl) {
        Log::warning("RunOutTimeScript: a template to place is missing from the scene");
        return;
    }
    world().instantiate(*tmpl, at, flat ? Quat::euler(90, 0, 0) : Quat::identity());
}

void RunOutTimeScript::placeCoin(const Handle<GameObject>& coin) {
    // The zone is drawn first, then the place in it: a replay's seed puts every coin back where it was.
    const int zone = drawWhole(1, 8);
    create(coin, coinSpawnVectorSelection(zone), true);
}

void RunOutTimeScript::start() {
    eventRoutine = startRoutine(eventClock());
    for (int i = 0; i < 3; ++i) {
        placeCoin(bronzeCoin);
        placeCoin(silverCoin);
        placeCoin(goldCoin);
    }
}

Routine RunOutTimeScript::eventClock() {
    int nextHourglass = kFirstHourglass;
    co_await wait(1);
    while (true) {
        // 1. The second, and its diamond draw.
        timeCounter += 1;
        luck = drawWhole(0, 999);
        // 2. A key every 30 s, each further in; it opens a place, and hourglasses and coins come more often.
        if (timeCounter % kKeyEvery == 0 && keyCount != kMostKeys) {
            if (!keys.empty()) {
                Vec3 place = hourglassLocations[static_cast<std::size_t>(keyCount + 1)];
                create(keys[static_cast<std::size_t>(keyCount) % keys.size()], {place.x, kKeyHeight, place.z}, false);
            }
            keyCount += 1;
            hourglasslocationRange += 1;
            hourglasstimeInterval -= 2;
            coinSpawnRate -= 1;
        }
        // 3. The hourglass, at one of the places in use; each restores a little less.
        if (timeCounter >= nextHourglass) {
            create(hourGlass, hourglassLocations[static_cast<std::size_t>(drawWhole(0, hourglasslocationRange - 1))],
                   false);
            nextHourglass += hourglasstimeInterval;
            hourglasstimeInterval += 1;
            if (hourglassRestorationRate > kLeastRestoration) {
                hourglassRestorationRate -= Random::range(kShrinkLowest, kShrinkHighest);
            }
        }
        // 4. One diamond at most.
        if (luck >= maxluck) {
            create(diamond, kDiamondPlace, false);
            maxluck = kDiamondGiven;
        }
        // 5. Coins: a bronze and a silver each period, a gold every second period.
        if (coinSpawnRate > 0 && timeCounter % coinSpawnRate == 0) {
            placeCoin(bronzeCoin);
            placeCoin(silverCoin);
            if (timeCounter % (2 * coinSpawnRate) == 0) placeCoin(goldCoin);
        }
        co_await wait(1);
    }
}

void RunOutTimeScript::openDoor() {
    if (doorsAsked_ >= static_cast<int>(doors.size())) return;
    Handle<GameObject> door = doors[static_cast<std::size_t>(doorsAsked_)];
    doorsAsked_ += 1;
    doorRoutine = startRoutine(swing(door));
}

Routine RunOutTimeScript::swing(Handle<GameObject> door) {
    for (int i = 0; i < kDoorSteps; ++i) {
        if (GameObject* d = door.get()) d->transform().rotate(Vec3{0, 1, 0}, -1);
        co_await wait(kDoorStepWait);
    }
    doorCount += 1;
}

}   // namespace tollivex
