// Index: tables · start · trigger entered (pickups, portal, fall line) · trigger stay and exit ·
// collisions · particle hits · helpers.
#include "play/PlayerActionScript.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include <array>
#include <cmath>
#include <string>

#include "data/LevelName.h"
#include "objects/DoorKeyScript.h"
#include "objects/SimpleAIComponent.h"
#include "objects/SlideDoorOpen.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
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
#include "data/SettingsKeys.h"

using namespace platform;

namespace tollivex {

namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kCheckpointBlue{0, 0.321f, 0.452f, 1};

// ============================================================================================ tables =====

enum class Effect { None, Time, Diamond, Key, Damage, Checkpoint, Shot };
// What happens to the touched object once its row has been applied. Keep leaves it in the scene,
// so hazards and checkpoints can be touched again.
enum class Fate { Keep, Destroy, DestroyParent };

struct PickupRow {
    const char* tag;
    const char* name;   // nullptr: any object name
    int score;
    int coins;
    int doubledCoins;
    Effect effect;
    float amount;        // seconds of time, points of damage, or the push of a shot
    const char* sound;   // nullptr: silent
    const char* message;
    float messageSeconds;
    // Slots left out of a row are zero-initialised, so {3} is stored as 3, 0, 0 and
    // applyPickupRule passes over the zeros.
    std::array<int, 3> bursts;   // star-burst types, 0 ends the list
    Fate fate;
};

// The first row whose test matches applies. The spike row must come before the catch-all "enemy" row, and
// a spike plays the diamond sound: kept as the game has always sounded. A checkpoint plays its own sound
// in its rule, after the notice.
constexpr std::array<PickupRow, 17> kPickups{{
    {"apple", nullptr, 100, 0, 0, Effect::None, 0, "fruit", nullptr, 0, {3}, Fate::Destroy},
    {"banana", nullptr, 500, 0, 0, Effect::None, 0, "fruit", nullptr, 0, {2}, Fate::Destroy},
    {"strawberry", nullptr, 400, 0, 0, Effect::None, 0, "fruit", nullptr, 0, {3, 2}, Fate::Destroy},
    {"kiwi", nullptr, 300, 0, 0, Effect::None, 0, "fruit", nullptr, 0, {1, 2}, Fate::Destroy},
    {"pear", nullptr, 200, 0, 0, Effect::None, 0, "fruit", nullptr, 0, {1, 3}, Fate::Destroy},
    {"hourglass", nullptr, 0, 0, 0, Effect::Time, 15, "hourglass", nullptr, 0, {2}, Fate::Destroy},
    {"silvercoin", nullptr, 250, 5, 10, Effect::None, 0, "coin", nullptr, 0, {1}, Fate::Destroy},
    {"coppercoin", nullptr, 100, 1, 2, Effect::None, 0, "coin", nullptr, 0, {1}, Fate::Destroy},
    {"goldcoin", nullptr, 500, 10, 20, Effect::None, 0, "coin", nullptr, 0, {2}, Fate::Destroy},
    {"diamond", nullptr, 0, 0, 0, Effect::Diamond, 0, "diamond", nullptr, 0, {1, 2, 3}, Fate::DestroyParent},
    {"silverkey", nullptr, 0, 0, 0, Effect::Key, 0, "coin", nullptr, 0, {2}, Fate::Destroy},
    {"goldkey", nullptr, 0, 0, 0, Effect::Key, 0, "coin", nullptr, 0, {2}, Fate::Destroy},
    {"enemy", "spike", 0, 0, 0, Effect::Damage, 75, "diamond", "Stabbed!", 2, {}, Fate::Keep},
    {"laserbar", nullptr, 0, 0, 0, Effect::Damage, 10000, nullptr, "Cut in Two!", 2, {}, Fate::Keep},
    {"checkpoint", nullptr, 0, 0, 0, Effect::Checkpoint, 0, nullptr, nullptr, 0, {}, Fate::Keep},
    {"laserammo", nullptr, 0, 0, 0, Effect::Shot, 200, "ammotouch", "Ouch", 1, {4}, Fate::Destroy},
    {"enemy", nullptr, 0, 0, 0, Effect::None, 0, nullptr, nullptr, 0, {}, Fate::Keep},
}};

// A shot needs two numbers: its row's amount is the push (200), so the damage is kept here.
constexpr float kShotDamage = 25;
// Points per stay or particle callback, not per second, and not scaled by frame time. Ten acid
// callbacks cost 10 * 0.2 = 2 points and raise acidDamage by 10 * 0.01 = 0.1.
constexpr float kSpikeStay = 0.2f, kAcidStay = 0.2f, kCursedStay = 0.3f, kAcidBuildUp = 0.01f;
constexpr float kBodyHit = 80, kBodyStay = 0.5f;
constexpr float kFallDamage = 200000, kFallDrift = -0.5f;

// The same test as the spike row of the table, for the stay and exit handlers. Change both
// together, or a spike could pin the ball on stay without matching the row that hurts it on entry.
bool isSpike(const GameObject& g) { return g.compareTag("enemy") && g.name == "spike"; }
// The tag is read from the collision's object but the name from the object of the collider that
// was hit, so an enemy can have harmful and harmless parts. "Body" may stand anywhere in the name,
// and its case matters.
bool isBody(const Collision& c) {
    return c.gameObject().compareTag("enemy") && c.collider().gameObject().name.find("Body") != std::string::npos;
}

}   // namespace

// ============================================================================================= start =====

void PlayerActionScript::declareFields(Fields<PlayerActionScript>& f) {
    using P = PlayerActionScript;
    f.field("scoreCounter", &P::scoreCounter).field("coinCounter", &P::coinCounter);
    f.field("diamondSprite", &P::diamondSprite).field("isDoubleCount", &P::isDoubleCount);
    f.field("score", &P::score).field("coin", &P::coin);
    f.field("lastSafeGround", &P::lastSafeGround);
    f.field("speed", &P::speed).field("rushspeed", &P::rushspeed);
}

void PlayerActionScript::start() {
    findController();
    settings::LevelName.set(world().activeSceneName());
    if (auto* mover = getComponent<ballMovement>()) {
        speed = mover->ballSpeed;
        rushspeed = mover->rushSpeed;
    }
}

// Without a tagged object all three handles become null. The helpers test them before use, so
// score and coins still count while sounds, notices, stars, time and doors are skipped.
void PlayerActionScript::findController() {
    GameObject* g = world().findWithTag("GameController");
    gameControllerObject = g;
    gameTouchController = g ? g->getComponent<GameTouchController>() : nullptr;
    gameController = g ? g->getComponent<GameController>() : nullptr;
}

void PlayerActionScript::resetScore() {
    score = 0;
    redrawCounters();
}

void PlayerActionScript::setLastSafeGround(Vec3 lastPoint) { lastSafeGround = lastPoint + Vec3{0, 1, 0}; }

// ================================================================================= trigger entered =====

void PlayerActionScript::onTriggerEnter(Collider& other) {
    GameObject& zone = other.gameObject();
    // An object already marked for destruction can still report a contact; without this test one
    // coin could pay twice.
    if (finished_ || zone.isBeingDestroyed()) return;

    // 1. A respawn pad flattens its parent's first child, once.
    if (zone.compareTag("Respawn")) {
        // The new tag is what makes this happen once. It also matches no table row and no ending,
        // so the steps below do nothing for a pad.
        zone.tag = "Untagged";
        if (Transform* parent = zone.transform().parent(); parent && parent->childCount() > 0) {
            parent->child(0).setLocalScale({12, 0.001f, 12});
        }
    }
    // 2. One pickup or hazard.
    applyPickupRule(zone);
    // 3. The endings, whatever step 2 did.
    if (zone.compareTag("successportal")) {
        // The portal and the death line have no table row, so step 2 returned without effect for
        // them. The redraw that follows shows the portal's 1000 bonus.
        successSequence(zone);
    } else if (zone.compareTag("deathline")) {
        fallDown();
    }
    // 4. The counters show the new score and coins.
    redrawCounters();
}

// Applies the matching row in a fixed order: score and coins, sound, effect, notice, stars, fate.
// Fate comes last because the effect and the stars still read the object's name and position. A
// silver coin taken while coins are doubled adds 250 to score and 10 to coin, plays "coin", bursts
// type 1 and is destroyed.
void PlayerActionScript::applyPickupRule(GameObject& zone) {
    const PickupRow* row = nullptr;
    for (const PickupRow& r : kPickups) {
        // An enemy named "spike" stops at its own row; any other enemy runs on to the last row,
        // which adds zeros and keeps the object.
        if (zone.compareTag(r.tag) && (!r.name || zone.name == r.name)) {
            row = &r;
            break;
        }
    }
    if (!row) return;

    score += row->score;
    coin += isDoubleCount ? row->doubledCoins : row->coins;
    // The sound comes before the effect: a hit that kills plays the failure jingle, and a pickup sound after
    // it would cut the jingle off, so that its end, which closes the play, never came.
    if (row->sound) sound(row->sound);
    switch (row->effect) {
        case Effect::None:
            break;
        case Effect::Time:
            if (GameObject* g = gameControllerObject.get()) {
                if (auto* timeBar = g->getComponent<TimeCounterComponent>()) timeBar->RestoreTime(row->amount);
            }
            break;
        case Effect::Diamond:
            // Showing this image is also the record that the diamond was taken: successSequence
            // reads its active state to write LevelDiamond.
            if (Image* img = diamondSprite.get()) img->gameObject().setActive(true);
            break;
        case Effect::Key:
            openDoor(zone);
            break;
        case Effect::Damage:
            // For a spike this is the entry hit of 75; while contact lasts, onTriggerStay adds its
            // smaller damage.
            damage(row->amount);
            break;
        case Effect::Checkpoint:
            checkpoint(zone);
            break;
        case Effect::Shot:
            pushAwayFrom(zone, row->amount);
            damage(kShotDamage);
            break;
    }
    if (row->message) notice(row->message, kRed, row->messageSeconds);
    for (int type : row->bursts) {
        if (type != 0) stars(zone, type);
    }
    switch (row->fate) {
        case Fate::Keep:
            break;
        case Fate::Destroy:
            world().destroy(zone);
            break;
        case Fate::DestroyParent:
            // The holder goes together with the diamond inside it. A diamond at the scene root has
            // no parent and is destroyed itself.
            if (Transform* parent = zone.transform().parent()) {
                world().destroy(parent->gameObject());
            } else {
                world().destroy(zone);
            }
            break;
    }
}

void PlayerActionScript::checkpoint(GameObject& point) {
    Vec3 at = point.transform().position();
    // Entering the same checkpoint again finds its position already stored, so the notice is left
    // out, while the sound and particles still play. If setLastSafeGround has stored another point
    // since, the notice returns.
    if (at != lastSafeGround) notice("Checkpoint..", kCheckpointBlue);
    // The checkpoint itself, without the lift that setLastSafeGround adds to the spawn point.
    lastSafeGround = at;
    sound("checkpoint");
    if (point.transform().childCount() > 0) {
        if (auto* ps = point.transform().child(0).gameObject().getComponentInChildren<ParticleSystem>(true)) ps->play();
    }
}

void PlayerActionScript::openDoor(const GameObject& key) {
    GameObject* controller = gameControllerObject.get();
    if (!controller) return;
    auto scene = LevelName::parse(world().activeSceneName());
    const int chapter = scene && scene->kind() == LevelName::Kind::Chapter ? scene->chapter() : 0;
    // Chapter 2 swings its doors, chapter 3 slides them; a key elsewhere is taken and opens nothing.
    if (chapter == 2) {
        if (auto* doors = controller->getComponent<DoorKeyScript>()) doors->openDoor(key.name);
    } else if (chapter == 3) {
        if (auto* doors = controller->getComponent<SlideDoorOpen>()) doors->openDoor(key.name);
    }
}

void PlayerActionScript::pushAwayFrom(const GameObject& shot, float force) {
    if (auto* body = getComponent<Rigidbody>()) {
        // Normalising makes the push equally strong at any distance. With the ball at (3, 0, 0)
        // and the shot at (1, 0, 0), the difference (2, 0, 0) becomes (1, 0, 0), and a force of
        // 200 gives (200, 0, 0).
        Vec3 away = (transform().position() - shot.transform().position()).normalized();
        body->addForce(away * force);
    }
}

void PlayerActionScript::successSequence(GameObject& portal) {
    finished_ = true;
    auto* health = getComponent<CircleHealthbar>();
    auto* mover = getComponent<ballMovement>();
    auto* body = getComponent<Rigidbody>();
    GameObject* controller = gameControllerObject.get();

    // 1. The portal's bonus and its notice.
    score += 1000;
    notice("Well Done", kGreen);
    // 2. Acid hurts no more.
    if (health) health->acidDamage = 0;
    // 3. The camera stops following.
    if (GameObject* camera = world().findWithTag("MainCamera")) {
        if (auto* orbit = camera->getComponent<ThirdPersonOrbitCamBasic>()) orbit->setEnabled(false);
    }
    // 4. The ball drifts into the portal. A ball pinned by a spike has a speed of 0: it stops instead of
    //    being thrown off by a division by zero.
    if (body) {
        float s = mover ? mover->ballSpeed : 0;
        Vec3 v = body->velocity();
        body->setVelocity(s != 0 ? Vec3{v.x / s, v.y / s, v.z / s} : Vec3::zero());
        body->useGravity = false;
    }
    // 5. The portal opens and takes no second ball.
    if (portal.transform().childCount() > 0) portal.transform().child(0).gameObject().setActive(true);
    if (auto* portalCollider = portal.getComponent<SphereCollider>()) portalCollider->setEnabled(false);
    // 6. The ball stops being played: no rush dust, no collider, no steering.
    if (mover) {
        if (ParticleSystem* dust = mover->rushDust.get()) dust->stop();
    }
    if (auto* collider = getComponent<SphereCollider>()) collider->setEnabled(false);
    if (mover) mover->setEnabled(false);
    // 7. The chasers stop where they are.
    for (GameObject* enemy : world().findGameObjectsWithTag("enemy")) {
        if (auto* chaser = enemy->getComponent<SimpleAIComponent>()) chaser->AItarget.reset();
    }
    // 8. Health stops changing.
    if (health) health->stopCaroutines();
    // 9. The success jingle.
    sound("successlevel");
    // 10. The clock, the buttons and the ball stop; the ball dissolves.
    if (controller) {
        if (auto* timeBar = controller->getComponent<TimeCounterComponent>()) timeBar->EndCoroutine();
    }
    if (GameController* blocker = gameController.get()) blocker->PreventClicking();
    if (mover) mover->ballSpeed = 0;
    if (auto* effect = getComponent<SpawnEffect>()) effect->disappear();
    // 11. The results for the result screen.
    settings::LevelScore.set(score);
    settings::LevelCoin.set(coin);
    Image* diamondImage = diamondSprite.get();
    settings::LevelDiamond.set(diamondImage && diamondImage->isActiveAndEnabled() ? 1 : 0);
    settings::LevelName.set(world().activeSceneName());
    settings::LevelHealth.set(health ? static_cast<int>(health->getCurrentHealth() * 100) : 0);
    int timeLeft = 0;
    if (settings::GameMode.get() == 1 && controller) {
        if (auto* timeBar = controller->getComponent<TimeCounterComponent>()) {
            timeLeft = static_cast<int>(timeBar->timeLeft);
        }
    }
    settings::LevelTime.set(timeLeft);
}

// Keeps the sideways motion and replaces only the vertical speed: (4, -20, 1) becomes (4, -0.5,
// 1), a slow sink. finished_ stays false, so contacts count again for a resurrected ball.
void PlayerActionScript::fallDown() {
    damage(kFallDamage);
    if (auto* body = getComponent<Rigidbody>()) {
        Vec3 v = body->velocity();
        body->setVelocity({v.x, kFallDrift, v.z});
    }
    if (GameObject* controller = gameControllerObject.get()) {
        if (auto* timeBar = controller->getComponent<TimeCounterComponent>()) timeBar->EndCoroutine();
    }
    notice("Fell Down!", kRed);
}

// ========================================================================== trigger stay and exit =====

void PlayerActionScript::onTriggerStay(Collider& other) {
    GameObject& zone = other.gameObject();
    if (finished_) return;
    if (zone.compareTag("cursedportal")) {
        sound("enemy");
        damage(kCursedStay);
    } else if (zone.compareTag("acid")) {
        damage(kAcidStay);
        // Grows for as long as the ball stays in acid, on top of the direct damage. In these
        // contact rules only the success sequence sets it back to 0; leaving the acid does not.
        if (auto* health = getComponent<CircleHealthbar>()) health->acidDamage += kAcidBuildUp;
    } else if (isSpike(zone)) {
        damage(kSpikeStay);
        if (auto* mover = getComponent<ballMovement>()) {
            // Pins the ball. Both speeds are zeroed again on every stay callback, so a change made
            // elsewhere lasts only until the next one.
            mover->ballSpeed = 0;
            mover->rushSpeed = 0;
        }
    }
}

// The wrong-portal and acid notices are given on leaving, which makes one message per visit
// instead of one per stay callback.
void PlayerActionScript::onTriggerExit(Collider& other) {
    GameObject& zone = other.gameObject();
    if (isSpike(zone)) {
        // Back to the speeds of the level's start, not to whatever they were when the spike caught the ball.
        if (auto* mover = getComponent<ballMovement>()) {
            mover->ballSpeed = speed;
            mover->rushSpeed = rushspeed;
        }
    } else if (zone.compareTag("cursedportal")) {
        notice("Wrong Portal!", kRed);
    } else if (zone.compareTag("acid")) {
        notice("Acid!!", kRed);
    }
}

// ======================================================================================= collisions =====

void PlayerActionScript::onCollisionEnter(const Collision& collision) {
    if (finished_) return;
    GameObject& other = collision.gameObject();
    if (isBody(collision)) {
        sound("arrow");
        damage(kBodyHit);
        notice("Hurt!", kRed);
        // Must follow the damage, because it looks at isDead to see whether the ball has died.
        swallowCheck(other);
    } else if (other.compareTag("turtle")) {
        sound("arrow");
        damage(static_cast<float>(Random::range(40, 101)));   // 40 to 100
        // Two contacts with one generator before it is gone would switch gravity twice and so
        // cancel out; the destruction test prevents that.
        notice("Spiked!", kRed);
    } else if (other.compareTag("generator") && !other.isBeingDestroyed()) {
        switchGravity(other);
    }
}

void PlayerActionScript::swallowCheck(GameObject& enemy) {
    auto* health = getComponent<CircleHealthbar>();
    if (!health || !health->isDead) return;
    // Adds 1 to each axis rather than doubling: a scale of 0.5 becomes 1.5, and 2 becomes 3.
    enemy.transform().setLocalScale(enemy.transform().localScale() + Vec3::one());
    notice("Swallowed!", kRed);
}

void PlayerActionScript::switchGravity(GameObject& generator) {
    // The bursts take the generator's position, so they are made before it is destroyed.
    for (int type : {1, 2, 3, 4}) stars(generator, type);
    world().destroy(generator);
    notice("Gravity Changed!", kGreen);
    if (auto* mover = getComponent<ballMovement>()) {
        // The flag is read before it is flipped. From false, gravity turns to +z and the flag
        // becomes true; the next generator brings back the downward pull. Gravity is set for the
        // physics world, so other bodies that use it are affected too.
        Physics::setGravity(mover->GravityChanged ? Vec3{0, -9.81f, 0} : Vec3{0, 0, 9.81f});
        mover->GravityChanged = !mover->GravityChanged;
    }
    sound("ammotouch");
}

void PlayerActionScript::onCollisionStay(const Collision& collision) {
    // Comes on top of the 80 points taken on entry. There is no swallow check here, so dying from
    // continued contact does not enlarge the enemy.
    if (!finished_ && isBody(collision)) damage(kBodyStay);
}

// ====================================================================================== particle hits =====

void PlayerActionScript::onParticleCollision(GameObject& emitter) {
    if (finished_) return;
    if (emitter.name == "Flames") {
        damage(1);
        if (auto* health = getComponent<CircleHealthbar>()) {
            // The burn's type is set before the burn starts, so that its flame effect shows from the first hit.
            health->dotType = "flames";
            health->setDotDamage(0.8f, 0.1f, 5);
        }
        notice("Burn!", kRed);
    }
    // A separate test, not an else: an emitter named "Flames" that is also tagged "acid" applies
    // both, 1 + 0.2 points per hit.
    if (emitter.compareTag("acid")) {
        damage(kAcidStay);
        if (auto* health = getComponent<CircleHealthbar>()) health->acidDamage += kAcidBuildUp;
        notice("Acid!!", kRed);
    }
}

// ========================================================================================== helpers =====

void PlayerActionScript::redrawCounters() {
    // The level controller supplies these texts; one that is not set is skipped while the number
    // itself is still kept.
    if (Text* t = scoreCounter.get()) t->text = std::to_string(score);
    if (Text* t = coinCounter.get()) t->text = std::to_string(coin);
}

void PlayerActionScript::damage(float points) {
    if (auto* health = getComponent<CircleHealthbar>()) health->DamageHealth(points);
}

void PlayerActionScript::notice(const char* text, Color color, float seconds) {
    if (GameObject* g = gameControllerObject.get()) {
        if (auto* fading = g->getComponent<FadingTextScript>()) fading->showFadingText(text, seconds, color);
    }
}

void PlayerActionScript::sound(const char* name) {
    if (GameTouchController* player = gameTouchController.get()) player->checkAndPlaySelected(name);
}

// The burst templates belong to the level component on the controller, so the request is passed on
// to it. The object must still exist when this is called.
void PlayerActionScript::stars(const GameObject& at, int type) {
    if (GameObject* g = gameControllerObject.get()) {
        if (auto* level = g->getComponent<PlayLogicScript>()) level->createStars(at, type);
    }
}

}   // namespace tollivex
