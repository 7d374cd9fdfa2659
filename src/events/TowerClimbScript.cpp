#include "events/TowerClimbScript.h"

#include <charconv>

#include "events/EventSpawning.h"
#include "objects/SimpleObjectMovement.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/World.h"

using namespace platform;

namespace tollivex {

namespace {
constexpr float kStageEvery = 12;    // seconds
constexpr float kFloorStep = 5;      // height between floor pieces
constexpr float kStageHeight = 50;   // nine pieces and the checkpoint
constexpr int kPieces = 9;
// The place of piece k is (turn + offset k) mod 8; offset 4 serves twice.
constexpr std::array<int, kPieces> kOffsets{0, 4, 1, 2, 5, 3, 6, 4, 7};
constexpr int kFirstHourglassGap = 20;   // floors; the gap grows by 10 after each hourglass
constexpr int kHourglassGapGrowth = 10;
constexpr int kDiamondGiven = 1003;   // above every draw: one diamond at most
constexpr float kSlowdown = 0.1f;
constexpr float kBallAboveLava = 0.5f;
constexpr int kBronzeUpTo = 11, kSilverUpTo = 24;

const Quat kLying = Quat::euler(270, 0, 0);   // a floor piece lies with its own z up
const Quat kFlat = Quat::euler(90, 0, 0);     // coins
}   // namespace

void TowerClimbScript::declareFields(Fields<TowerClimbScript>& f) {
    using T = TowerClimbScript;
    f.field("towerFloor", &T::towerFloor).field("FloorWalls", &T::FloorWalls);
    f.field("checkpointFloor", &T::checkpointFloor).field("lava", &T::lava).field("lava1", &T::lava1);
    f.field("playerObject", &T::playerObject);
    f.field("bronzeCoin", &T::bronzeCoin).field("silverCoin", &T::silverCoin).field("goldCoin", &T::goldCoin);
    f.field("hourglass", &T::hourglass).field("diamond", &T::diamond).field("distanceTxt", &T::distanceTxt);
    f.field("height", &T::height).field("hourglassFloor", &T::hourglassFloor).field("maxluck", &T::maxluck);
    f.field("distance", &T::distance);
}

void TowerClimbScript::start() { stageRoutine = startRoutine(stages()); }

GameObject* TowerClimbScript::create(const Handle<GameObject>& original, Vec3 at, Quat rotation,
                                     const std::string& name) {
    const GameObject* tmpl = original.get();
    if (!tmpl) {
        Log::warning("TowerClimbScript: a template to place is missing from the scene");
        return nullptr;
    }
    GameObject& made = world().instantiate(*tmpl, at, rotation);
    if (!name.empty()) made.name = name;
    return &made;
}

const Handle<GameObject>& TowerClimbScript::checkCoin(int luckpoint) const {
    if (luckpoint <= kBronzeUpTo) return bronzeCoin;
    if (luckpoint <= kSilverUpTo) return silverCoin;
    return goldCoin;
}

Routine TowerClimbScript::stages() {
    int floor = 1;   // the number the next piece is named by
    int luck = 1;    // the stage's luck point: coins get better stage by stage
    int hourglassGap = kFirstHourglassGap;
    while (true) {
        const float h = height;
        // 1. The turn of the pattern, then the diamond's draw.
        const int turn = eventspawn::drawWhole(0, 7);
        const int draw = eventspawn::drawWhole(0, 999);
        // 2. Nine pieces, five apart, the first at the stage's base height.
        std::array<Vec3, kPieces> at{};
        for (int k = 0; k < kPieces; ++k) {
            at[k] = placeVectorses[static_cast<std::size_t>((turn + kOffsets[k]) % 8)];
            create(towerFloor, {at[k].x, h + kFloorStep * k, at[k].z}, kLying, "floor " + std::to_string(floor));
            if (k < kPieces - 1) floor += 1;
        }
        // 3. The checkpoint closes the stage: its number is ten times the stage's.
        floor += 1;
        create(checkpointFloor, {0, h + 45, 0}, Quat::identity(), "floor " + std::to_string(floor));
        // 4. Hourglasses at floors 20, 40, 70, 110, ...
        if (floor == hourglassFloor) {
            create(hourglass, {2, h + 46, 0}, Quat::identity());
            hourglassFloor += hourglassGap;
            hourglassGap += kHourglassGapGrowth;
        }
        // 5. A coin in front of each piece and one on the checkpoint.
        for (int k = 0; k < kPieces; ++k) {
            create(checkCoin(luck + k), {at[k].x, h + 0.7f + kFloorStep * k, at[k].z - 4}, kFlat);
        }
        create(checkCoin(luck + kPieces), {0, h + 45.7f, 0}, kFlat);
        // 6. One diamond at most.
        if (draw > maxluck) {
            if (GameObject* d = create(diamond, {-2, h + 47, 0}, Quat::identity())) d->setActive(true);
            maxluck = kDiamondGiven;
        }
        // 7. The stage's wall section, under its first piece.
        floor += 1;
        create(FloorWalls, {0, h - 5, 0}, Quat::identity(), "towerwall " + std::to_string(floor / 10));
        // 8. The next stage.
        height += kStageHeight;
        luck += 1;
        co_await wait(kStageEvery);
    }
}

std::string TowerClimbScript::heightText(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return "0";
    return std::string(buffer, end);
}

void TowerClimbScript::update() {
    GameObject* ball = playerObject.get();
    GameObject* hot = lava.get();
    if (!ball || !hot) return;   // the display keeps the last value
    distance = ball->transform().position().y - hot->transform().position().y - kBallAboveLava;
    if (Text* t = distanceTxt.get()) t->text = heightText(distance);
}

void TowerClimbScript::slowLava() {
    auto riser = [](const Handle<GameObject>& g) {
        GameObject* o = g.get();
        return o ? o->getComponent<SimpleObjectMovement>() : nullptr;
    };
    SimpleObjectMovement* first = riser(lava);
    SimpleObjectMovement* second = riser(lava1);
    if (first) first->simpleSpeed = {0, first->simpleSpeed.y - kSlowdown, 0};
    // The second reads the first's lowered speed; with the lava gone (after the portal) it slows by itself.
    if (second) {
        const float base = first ? first->simpleSpeed.y : second->simpleSpeed.y;
        second->simpleSpeed = {0, base - kSlowdown, 0};
    }
}

void TowerClimbScript::stopLava() {
    if (GameObject* hot = lava.get()) world().destroy(*hot);
}

}   // namespace tollivex
