// Index: tables · start · trigger entered (floor markers, fruit, pickups, portal, fall line, milestones) ·
// trigger stay · collisions (floors, stomps, body hits) · the Survival income · helpers.
#include "play/PlayerEventActionScript.h"

#include <array>
#include <sstream>
#include <string>

#include "data/LevelName.h"
#include "data/Money.h"
#include "data/SettingsKeys.h"
#include "events/MonsterHuntScript.h"
#include "events/RunOutTimeScript.h"
#include "events/SurvivalGameScript.h"
#include "events/TowerClimbScript.h"
#include "objects/SimpleAIComponent.h"
#include "platform/core/Reflection.h"
#include "platform/core/World.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "play/CircleHealthbar.h"
#include "play/GameController.h"
#include "play/GameTouchController.h"
#include "play/PlayLogicScript.h"
#include "play/SpawnEffect.h"
#include "play/ThirdPersonOrbitCamBasic.h"
#include "play/TimeCounterComponent.h"
#include "play/ballMovement.h"
#include "ui/FadingTextScript.h"

using namespace platform;

namespace tollivex {

namespace {

constexpr Color kGreen{0, 1, 0, 1};

// ============================================================================================ tables =====

enum class Effect { None, Hourglass, Diamond, Key };

struct PickupRow {
    const char* tag;
    int score;
    int coins;
    int doubledCoins;
    Effect effect;
    const char* sound;
    std::array<int, 3> bursts;   // star-burst types, 0 ends the list
    bool destroyParent;          // the diamond sits under its holder, which goes with it
};

// Fruit is checked before this table and independently of it (an apple is never also a coin).
constexpr std::array<PickupRow, 7> kPickups{{
    {"hourglass", 0, 0, 0, Effect::Hourglass, "hourglass", {2}, false},
    {"silvercoin", 250, 5, 10, Effect::None, "coin", {1}, false},
    {"coppercoin", 100, 1, 2, Effect::None, "coin", {1}, false},
    {"goldcoin", 500, 10, 20, Effect::None, "coin", {2}, false},
    {"diamond", 0, 0, 0, Effect::Diamond, "diamond", {1, 2, 3}, true},
    {"goldkey", 0, 0, 0, Effect::Key, "diamond", {1, 2, 3}, false},
    {"silverkey", 0, 0, 0, Effect::Key, "diamond", {2}, false},
}};

struct FruitRow {
    const char* tag;
    int score;
    std::array<int, 2> bursts;
};
constexpr std::array<FruitRow, 2> kFruits{{{"apple", 100, {3}}, {"pear", 200, {1, 3}}}};

// What a monster's first letter is worth when stomped, and what its body costs when it hits.
struct KindRow {
    char letter;
    int score;
    int coins;
    int doubledCoins;
    int burst;
    bool killable;
    float stompDamage;   // only the invincible one hurts when stomped
    float bodyDamage;
};
constexpr std::array<KindRow, 4> kKinds{{
    {'E', 300, 4, 8, 1, true, 0, 10},
    {'N', 700, 8, 16, 2, true, 0, 21},
    {'H', 2000, 16, 32, 3, true, 0, 67},
    {'I', 0, 0, 0, 0, false, 24, 24},
}};
const KindRow* kindOf(const GameObject& enemy) {
    if (enemy.name.empty()) return nullptr;
    for (const KindRow& k : kKinds) {
        if (k.letter == enemy.name[0]) return &k;
    }
    return nullptr;   // any other letter: killed for nothing, no body damage
}

constexpr int kPickupMilestone = 5000;
constexpr int kSurvivalMilestone = 10000;
constexpr float kBossSlowdown = 0.4f;
constexpr float kBonusRestore = 15;
constexpr float kFallDamage = 200000, kFallDrift = -0.5f;
constexpr float kSurvivalContact = 10, kTouchStay = 0.3f, kCursedStay = 30;

bool inScene(const World& w, LevelName name) {
    auto scene = LevelName::parse(w.activeSceneName());
    return scene && *scene == name;
}

template <class T>
T* controllerPart(const Handle<GameObject>& controller) {
    GameObject* g = controller.get();
    return g ? g->getComponent<T>() : nullptr;
}

SimpleAIComponent* bossMover(World& w) {
    GameObject* boss = w.findWithTag("eventboss");
    return boss ? boss->getComponent<SimpleAIComponent>() : nullptr;
}

std::string secondWord(const std::string& name) {
    std::istringstream words(name);
    std::string first, second;
    words >> first >> second;
    return second;
}

}   // namespace

// ============================================================================================= start =====

void PlayerEventActionScript::declareFields(Fields<PlayerEventActionScript>& f) {
    using P = PlayerEventActionScript;
    f.field("scoreCounter", &P::scoreCounter).field("coinCounter", &P::coinCounter);
    f.field("towerCounter", &P::towerCounter).field("diamondSprite", &P::diamondSprite);
    f.field("isDoubleCount", &P::isDoubleCount).field("score", &P::score).field("coin", &P::coin);
    f.field("survivalTime", &P::survivalTime).field("finished", &P::finished);
    f.field("highLineMultiply", &P::highLineMultiply);
}

void PlayerEventActionScript::start() {
    findController();
    settings::LevelName.set(world().activeSceneName());
    if (inScene(world(), LevelName::event(2))) survivalGameCaroutine = startRoutine(survivalIncome());
}

void PlayerEventActionScript::findController() {
    GameObject* g = world().findWithTag("GameController");
    gameControllerObject = g;
    gameTouchController = g ? g->getComponent<GameTouchController>() : nullptr;
    gameController = g ? g->getComponent<GameController>() : nullptr;
}

// ================================================================================= trigger entered =====

void PlayerEventActionScript::onTriggerEnter(Collider& other) {
    GameObject& zone = other.gameObject();
    if (zone.isBeingDestroyed()) return;
    // 1. A floor marker of Tower Climb: it stays tagged, so every entry shows it again.
    if (zone.compareTag("Respawn")) floorMarker(zone);
    // 2. Fruit.
    for (const FruitRow& f : kFruits) {
        if (!zone.compareTag(f.tag)) continue;
        addScore(f.score);
        sound("fruit");
        for (int type : f.bursts) {
            if (type != 0) stars(zone, type);
        }
        world().destroy(zone);
    }
    // 3. One pickup.
    applyPickupRule(zone);
    // 4. The endings.
    if (zone.compareTag("successportal") && !finished) {
        successSequence(zone);
    } else if (zone.compareTag("deathline")) {
        fallDown();
    }
    // 5. Pickup milestones, not in Survival (its own, by the second) nor in the bonus level.
    if (!inScene(world(), LevelName::event(2)) && !inScene(world(), LevelName::bonus()))
        checkMilestone(kPickupMilestone);
    // 6. The counters.
    redrawCounters();
}

void PlayerEventActionScript::floorMarker(GameObject& zone) {
    Transform& t = zone.transform();
    for (int i = 0; i < 4 && i < t.childCount(); ++i) t.child(i).setLocalScale({2.5f, 2.5f, 1});
    showFloor(zone.name);
    for (int type : {1, 2, 3}) stars(zone, type);
}

void PlayerEventActionScript::applyPickupRule(GameObject& zone) {
    const PickupRow* row = nullptr;
    for (const PickupRow& r : kPickups) {
        if (zone.compareTag(r.tag)) {
            row = &r;
            break;
        }
    }
    if (!row) return;
    addScore(row->score);
    addCoins(isDoubleCount ? row->doubledCoins : row->coins);
    sound(row->sound);
    switch (row->effect) {
        case Effect::None:
            break;
        case Effect::Hourglass:
            takeHourglass();
            break;
        case Effect::Diamond:
            if (Image* img = diamondSprite.get()) img->gameObject().setActive(true);
            break;
        case Effect::Key:
            openDoor();
            break;
    }
    for (int type : row->bursts) {
        if (type != 0) stars(zone, type);
    }
    Transform* parent = zone.transform().parent();
    world().destroy(row->destroyParent && parent ? parent->gameObject() : zone);
}

void PlayerEventActionScript::takeHourglass() {
    World& w = world();
    if (inScene(w, LevelName::event(1))) {
        // No lower bound: two hourglasses at a slow start can make the slime back away.
        if (auto* boss = bossMover(w)) boss->speed -= kBossSlowdown;
        notice("Slowed Enemy", kGreen);
    } else if (inScene(w, LevelName::event(2))) {
        if (auto* c = controllerPart<SurvivalGameScript>(gameControllerObject)) c->freezeThem();
        notice("Freeze!", kGreen);
    } else if (inScene(w, LevelName::event(3))) {
        if (auto* c = controllerPart<MonsterHuntScript>(gameControllerObject)) c->freezeThem();
        notice("Freeze!", kGreen);
    } else if (inScene(w, LevelName::event(4))) {
        if (auto* c = controllerPart<TowerClimbScript>(gameControllerObject)) c->slowLava();
        notice("Slowed!", kGreen);
    } else if (inScene(w, LevelName::event(5))) {
        // Each hourglass puts back a little less: the controller lowers the rate as it places them.
        auto* timer = controllerPart<RunOutTimeScript>(gameControllerObject);
        auto* timeBar = controllerPart<TimeCounterComponent>(gameControllerObject);
        if (timer && timeBar) timeBar->RestoreTime(timer->hourglassRestorationRate);
        notice("Restoration!", kGreen);
    } else if (inScene(w, LevelName::bonus())) {
        if (auto* timeBar = controllerPart<TimeCounterComponent>(gameControllerObject))
            timeBar->RestoreTime(kBonusRestore);
        notice("Restore Time", kGreen);
    }
}

void PlayerEventActionScript::openDoor() {
    // In any event: where no corridor controller is, the key is only taken.
    if (auto* timer = controllerPart<RunOutTimeScript>(gameControllerObject)) timer->openDoor();
}

void PlayerEventActionScript::successSequence(GameObject& portal) {
    auto* health = getComponent<CircleHealthbar>();
    auto* mover = getComponent<ballMovement>();
    auto* body = getComponent<Rigidbody>();
    auto* timeBar = controllerPart<TimeCounterComponent>(gameControllerObject);

    // 1. The portal's bonus and its notice.
    finished = true;
    addScore(1000);
    notice("Well Done!", kGreen);
    // 2. The event's enemies stop for good.
    if (inScene(world(), LevelName::event(1))) {
        if (auto* boss = bossMover(world())) boss->speed = 0;
    } else if (auto* s = inScene(world(), LevelName::event(2))
                             ? controllerPart<SurvivalGameScript>(gameControllerObject)
                             : nullptr) {
        s->freezeThemPermanently();
    } else if (auto* m = inScene(world(), LevelName::event(3)) ? controllerPart<MonsterHuntScript>(gameControllerObject)
                                                               : nullptr) {
        m->freezeThemPermanently();
    } else if (auto* t = inScene(world(), LevelName::event(4)) ? controllerPart<TowerClimbScript>(gameControllerObject)
                                                               : nullptr) {
        t->stopLava();
    }
    // 3. Camera, jingle, clock and buttons stop.
    if (GameObject* camera = world().findWithTag("MainCamera")) {
        if (auto* orbit = camera->getComponent<ThirdPersonOrbitCamBasic>()) orbit->setEnabled(false);
    }
    sound("successlevel");
    if (timeBar) timeBar->EndCoroutine();
    if (GameController* blocker = gameController.get()) blocker->PreventClicking();
    // 4. The ball drifts into the opened portal and is no longer played. A ball speed of 0 stops it
    //    instead of dividing by zero.
    if (body) {
        float s = mover ? mover->ballSpeed : 0;
        Vec3 v = body->velocity();
        body->setVelocity(s != 0 ? Vec3{v.x / s, v.y / s, v.z / s} : Vec3::zero());
        body->useGravity = false;
    }
    if (auto* collider = getComponent<SphereCollider>()) collider->setEnabled(false);
    if (portal.transform().childCount() > 0) portal.transform().child(0).gameObject().setActive(true);
    if (auto* portalCollider = portal.getComponent<SphereCollider>()) portalCollider->setEnabled(false);
    if (mover) {
        if (ParticleSystem* dust = mover->rushDust.get()) dust->stop();
        mover->setEnabled(false);
    }
    // 5. Every chaser loses its target.
    for (GameObject* enemy : world().findGameObjectsWithTag("enemy")) {
        if (auto* chaser = enemy->getComponent<SimpleAIComponent>()) chaser->AItarget.reset();
    }
    // 6. The ball dissolves.
    if (mover) mover->moveSpeed = 0;
    if (auto* effect = getComponent<SpawnEffect>()) effect->disappear();
    // 7. The results for the result screen; the time left counts in every event.
    settings::LevelScore.set(score);
    settings::LevelCoin.set(coin);
    Image* diamondImage = diamondSprite.get();
    settings::LevelDiamond.set(diamondImage && diamondImage->isActiveAndEnabled() ? 1 : 0);
    settings::LevelName.set(world().activeSceneName());
    settings::LevelHealth.set(health ? static_cast<int>(health->getCurrentHealth() * 100) : 0);
    settings::LevelTime.set(timeBar ? static_cast<int>(timeBar->timeLeft) : 0);
}

void PlayerEventActionScript::fallDown() {
    finished = true;
    damage(kFallDamage);
    if (auto* body = getComponent<Rigidbody>()) {
        Vec3 v = body->velocity();
        body->setVelocity({v.x, kFallDrift, v.z});
    }
    if (auto* timeBar = controllerPart<TimeCounterComponent>(gameControllerObject)) timeBar->EndCoroutine();
}

void PlayerEventActionScript::checkMilestone(int step) {
    // One message at most per call: a score that jumps two milestones shows the lower one now, the higher
    // one at the next check.
    const long long line = static_cast<long long>(highLineMultiply) * step;
    if (score < line) return;
    notice(std::to_string(line) + "Points!", kGreen);
    highLineMultiply += 1;
}

// ===================================================================================== trigger stay =====

void PlayerEventActionScript::onTriggerStay(Collider& other) {
    if (other.gameObject().compareTag("cursedportal")) {
        sound("enemy");
        damage(kCursedStay);
    }
}

// ======================================================================================= collisions =====

void PlayerEventActionScript::onCollisionEnter(const Collision& collision) {
    GameObject& other = collision.gameObject();
    // 1. A floor of Tower Climb names itself.
    if (other.compareTag("Untagged") && other.name.find("floor") != std::string::npos) showFloor(other.name);
    const bool enemy = other.compareTag("enemy");
    const std::string& touched = collision.collider().gameObject().name;
    // 2. A stomp: in Monster Hunt, anything of a monster but its body is its head.
    if (enemy && inScene(world(), LevelName::event(3)) && touched != "Body") {
        stomp(other);
    } else if (enemy && (touched == "Body" || touched == "TurtleShell")) {
        // 3. A body hit, by the monster's kind.
        sound("spike");
        if (const KindRow* kind = kindOf(other)) damage(kind->bodyDamage);
    }
    // 4. Survival: every touch of an enemy ball hurts.
    if (enemy && inScene(world(), LevelName::event(2))) {
        sound("enemy");
        damage(kSurvivalContact);
    }
}

void PlayerEventActionScript::stomp(GameObject& enemy) {
    if (enemy.isBeingDestroyed()) return;   // two head contacts in one step kill once
    const KindRow* kind = kindOf(enemy);
    if (kind && !kind->killable) {
        damage(kind->stompDamage);
        return;
    }
    if (kind) {
        addScore(kind->score);
        addCoins(isDoubleCount ? kind->doubledCoins : kind->coins);
        stars(enemy, kind->burst);
    }
    if (auto* hunt = controllerPart<MonsterHuntScript>(gameControllerObject)) hunt->killEnemy(enemy.name);
    world().destroy(enemy);
    if (auto* mover = getComponent<ballMovement>()) mover->jumpIt();
    sound("arrow");
    redrawCounters();
    checkMilestone(kPickupMilestone);
}

void PlayerEventActionScript::onCollisionStay(const Collision& collision) {
    GameObject& other = collision.gameObject();
    if (other.compareTag("enemy") || other.compareTag("eventboss")) damage(kTouchStay);
}

// ============================================================================== the Survival income =====

Routine PlayerEventActionScript::survivalIncome() {
    while (!finished) {
        const int enemies = [&] {
            auto* s = controllerPart<SurvivalGameScript>(gameControllerObject);
            return s ? s->enemyCount : 0;
        }();
        addScore(static_cast<long long>(enemies) + survivalTime);
        addCoins(survivalTime / 120 + enemies / 20 + 1);
        survivalTime += 1;
        redrawCounters();
        checkMilestone(kSurvivalMilestone);
        co_await wait(1);
    }
}

// ========================================================================================== helpers =====

void PlayerEventActionScript::addScore(long long points) { score = addMoney(score, points); }
void PlayerEventActionScript::addCoins(long long coins) { coin = addMoney(coin, coins); }

void PlayerEventActionScript::redrawCounters() {
    if (Text* t = scoreCounter.get()) t->text = std::to_string(score);
    if (Text* t = coinCounter.get()) t->text = std::to_string(coin);
}

void PlayerEventActionScript::showFloor(const std::string& objectName) {
    if (Text* t = towerCounter.get()) t->text = secondWord(objectName);
}

void PlayerEventActionScript::damage(float points) {
    if (auto* health = getComponent<CircleHealthbar>()) health->DamageHealth(points);
}

void PlayerEventActionScript::notice(const std::string& text, Color color, float seconds) {
    if (auto* fading = controllerPart<FadingTextScript>(gameControllerObject))
        fading->showFadingText(text, seconds, color);
}

void PlayerEventActionScript::sound(const char* name) {
    if (GameTouchController* player = gameTouchController.get()) player->checkAndPlaySelected(name);
}

void PlayerEventActionScript::stars(const GameObject& at, int type) {
    if (auto* level = controllerPart<PlayLogicScript>(gameControllerObject)) level->createStars(at, type);
}

}   // namespace tollivex
