/*
 * Runs the monster hunt as three sequences side by side: coins, hourglasses and monsters, each
 * with its own wait. Every coin draw also serves as the diamond chance and is followed by a luck
 * raise. The monster sequence fills the enemy list, which the two freezes and killEnemy then work
 * on. Monsters get stronger because the range of the kind draw widens with each spawn.
 */
#include "events/MonsterHuntScript.h"

#include <algorithm>

#include "objects/SimpleAIComponent.h"
#include "platform/core/Reflection.h"
#include "platform/core/World.h"

using namespace platform;

namespace tollivex {

namespace {
constexpr eventspawn::ArenaSquare kCoinSquare{-59, 58, 0.6f};
constexpr eventspawn::ArenaSquare kHourglassSquare{-45, 44, 1.25f};
// Near this cap, draws below about 300 are bronze, those up to about 600 silver and the rest gold.
constexpr float kLuckCap = 300;
// Coin draws end at 999, so a limit of 1001 cannot be passed again.
constexpr int kDiamondGiven = 1001;
constexpr float kFreezeSeconds = 10;

struct MonsterKind {
    const char* prefix;
    float y;   // spawn height; the invincible one falls in from high up
};
constexpr MonsterKind kEasy{"Eenemy", 0.6f}, kNormal{"Nenemy", 0.6f}, kHard{"Henemy", 0.9f};
constexpr MonsterKind kInvincible{"Ienemy", 20};
constexpr int kFirstMaxNumber = 53;   // the first draw is from 0 to 52
constexpr int kMaxNumberGrowth = 3;
constexpr int kInvincibleEvery = 240;   // of maxnumber − 50: every 80th spawn
}   // namespace

void MonsterHuntScript::declareFields(Fields<MonsterHuntScript>& f) {
    using M = MonsterHuntScript;
    f.field("bronzeCoin", &M::bronzeCoin).field("silverCoin", &M::silverCoin).field("goldCoin", &M::goldCoin);
    f.field("easyEnemy", &M::easyEnemy).field("normalEnemy", &M::normalEnemy).field("hardEnemy", &M::hardEnemy);
    f.field("invincibleEnemy", &M::invincibleEnemy).field("playerObject", &M::playerObject);
    f.field("diamond", &M::diamond).field("hourglassObject", &M::hourglassObject);
    f.field("enemySpawnRate", &M::enemySpawnRate).field("coinSpawnRate", &M::coinSpawnRate);
    f.field("hourglassSpawnRate", &M::hourglassSpawnRate).field("luckReduction", &M::luckReduction);
    f.field("maxluck", &M::maxluck);
}

void MonsterHuntScript::start() {
    // Order matters for the replays: the coin and the first monster draw at once, in this order.
    coinCoroutine = startRoutine(spawnCoins());
    // The schedule waits before it places anything, so it makes no draw at the start. From a first
    // wait of w seconds the next ones are w + 5, w + 11 and w + 18.
    hourglassCoroutine = startRoutine(
        eventspawn::hourglassSchedule(world(), hourglassObject, hourglassSpawnRate, {5, 1}, kHourglassSquare));
    enemyCoroutine = startRoutine(spawnEnemies());
}

Routine MonsterHuntScript::spawnCoins() {
    while (true) {
        const int a = eventspawn::drawWhole(0, 999);
        const Handle<GameObject>* coin = &bronzeCoin;
        switch (eventspawn::coinQualityFor(a, luckReduction)) {
            case eventspawn::CoinQuality::Bronze:
                coin = &bronzeCoin;
                break;
            case eventspawn::CoinQuality::Silver:
                coin = &silverCoin;
                break;
            case eventspawn::CoinQuality::Gold:
                coin = &goldCoin;
                break;
        }
        eventspawn::placeOnArena(world(), *coin, kCoinSquare, eventspawn::Lie::Flat);
        // The same draw that graded the coin is tested here, unshifted by luck, so the luck raise
        // does not improve the diamond chance.
        eventspawn::diamondChance(a, maxluck, kDiamondGiven, diamond);
        eventspawn::raiseLuck(luckReduction, kLuckCap);
        co_await wait(coinSpawnRate);
    }
}

Routine MonsterHuntScript::spawnEnemies() {
    int maxnumber = kFirstMaxNumber;
    int enemyid = 1;
    // Both captured counters are read at the time of the call, so the name carries the current
    // spawn number. A missing template gives null, and the caller's loop goes on.
    auto spawn = [&](const Handle<GameObject>& tmpl, const MonsterKind& kind) -> GameObject* {
        GameObject* monster = eventspawn::placeOnArena(world(), tmpl, {-59, 58, kind.y});
        if (!monster) return nullptr;
        monster->name = kind.prefix + std::to_string(enemyid);
        if (auto* mover = monster->getComponent<SimpleAIComponent>(); mover && playerObject) {
            mover->AItarget = playerObject;
        }
        return monster;
    };
    while (true) {
        const int r = eventspawn::drawWhole(0, maxnumber - 1);
        // Spawn n draws from 0 to 49 + 3n. The first 16 spawns are therefore all easy, a normal
        // monster is possible from the 17th (up to 100) and a hard one from the 51st (up to 202).
        const bool easy = r < 100, normal = !easy && r < 200;
        GameObject* monster = easy     ? spawn(easyEnemy, kEasy)
                              : normal ? spawn(normalEnemy, kNormal)
                                       : spawn(hardEnemy, kHard);
        if (monster) enemyList.emplace_back(monster);
        // The invincible monster comes in addition to the regular one and shares its number, as in
        // "Ienemy80". It is not put on the list, so the freezes and killEnemy pass it by.
        if ((maxnumber - 50) % kInvincibleEvery == 0) spawn(invincibleEnemy, kInvincible);
        maxnumber += kMaxNumberGrowth;
        // The number goes up even when a template was missing, so numbers can be skipped but are
        // not used twice for one kind.
        enemyid += 1;
        co_await wait(enemySpawnRate);
    }
}

void MonsterHuntScript::freezeThem() {
    freezeCoroutine = startRoutine(eventspawn::timedFreeze(enemyList, {kFreezeSeconds}));
}

void MonsterHuntScript::freezeThemPermanently() { eventspawn::freezePermanently(enemyList, *this); }

void MonsterHuntScript::killEnemy(const std::string& name) {
    // The handle is tested before its name is read, because entries of destroyed enemies can still
    // be on the list. An unknown name changes nothing.
    auto it = std::find_if(enemyList.begin(), enemyList.end(),
                           [&](const Handle<GameObject>& e) { return e && e->name == name; });
    if (it != enemyList.end()) enemyList.erase(it);
}

}   // namespace tollivex
