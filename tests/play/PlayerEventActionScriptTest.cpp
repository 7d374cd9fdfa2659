// The event contact rules on the test level loaded under the event scene names: stomps against body hits,
// the kill values by the monster's first letter, hourglasses by scene, milestones, the Survival income and
// the results at the portal.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "data/SettingsKeys.h"
#include "events/MonsterHuntScript.h"
#include "events/RunOutTimeScript.h"
#include "events/SurvivalGameScript.h"
#include "events/TowerClimbScript.h"
#include "objects/SimpleObjectMovement.h"
#include "objects/SimpleAIComponent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "play/ChapterLevelWorld.h"
#include "play/PlayerEventActionScript.h"

using namespace platform;
using namespace tollivex;
using leveltest::ChapterLevelWorld;
using leveltest::LevelSetup;

namespace {

// Drives the event rules of a ball on a loaded test level by calling their contact callbacks
// directly, so no physics contact has to happen. A test adds the controller script its scene
// needs, builds zones or monsters in the same world, passes them to the ball's rules through enter
// or touch, and then reads score, coins, notices, the clock and the saved settings. The scene name
// decides which rules apply, so each scene under test gets a level of its own. Controllers must be
// in place before the contact that uses them.
struct EventLevel {
    explicit EventLevel(const char* scene) : lw(LevelSetup{.scene = scene}) {}
    PlayerEventActionScript& rules() {
        // The lookup yields null when the component is absent; throwing turns that into a failed
        // test with a message before anything is dereferenced.
        auto* r = lw.ball().getComponent<PlayerEventActionScript>();
        if (!r) throw std::runtime_error("the ball has no event rules");
        return *r;
    }
    /// A zone with a trigger collider and a tag, as the spawners place them.
    GameObject& zone(const char* tag, const char* name = "zone") {
        GameObject& g = lw.world().createObject(name);
        g.tag = tag;
        g.addComponent<SphereCollider>().isTrigger = true;
        return g;
    }
    /// A monster: a chaser with a "Body" collider and a head collider on children, as the templates are.
    GameObject& monster(const std::string& name) {
        GameObject& g = lw.world().createObject(name);
        g.tag = "enemy";
        auto& m = g.addComponent<SimpleAIComponent>();
        // A distance is never negative, so no ball can be within this one.
        m.viewDistance = -1;
        // The child names matter: touch looks the children up by them, and the table rows name the
        // part that was hit.
        lw.world().createObject("Body", &g.transform()).addComponent<BoxCollider>();
        lw.world().createObject("Head", &g.transform()).addComponent<SphereCollider>();
        return g;
    }
    // Needs an object that carries a collider itself, as those from zone do; the result of the
    // lookup is dereferenced unchecked.
    void enter(GameObject& z) { rules().onTriggerEnter(*z.getComponent<Collider>()); }
    // Builds the contact by hand. The other object is the monster's root while the other collider
    // belongs to the named child, which is what lets the rules tell a head from a body. The child
    // must exist, since the find result is used unchecked.
    void touch(GameObject& other, const char* child) {
        Collision c;
        c.other_ = &other;
        c.otherCollider_ = other.transform().find(child)->gameObject().getComponent<Collider>();
        c.thisCollider_ = lw.ball().getComponent<Collider>();
        rules().onCollisionEnter(c);
    }
    ChapterLevelWorld lw;
};

// Each row gets a fresh level, so score, coins and health loss are those of a single contact and
// can't add up over the table.
TEST(PlayerEventActionScriptTest, StompsByTheHeadKillByKindAndBodyHitsHurtByKind) {
    struct Row {
        const char* name;
        const char* touched;
        int score;
        int coins;
        float hurt;   // health points lost
        bool killed;
    };
    // Only the first letter sets the kind; the digits just tell the rows apart. Eenemy1 and
    // Eenemy6 are the same kind: its head pays 300 points and 4 coins, its body costs 10 health. A
    // letter without a price, as X here, still dies by the head but pays nothing.
    const Row rows[] = {
        {"Eenemy1", "Head", 300, 4, 0, true},
        {"Nenemy2", "Head", 700, 8, 0, true},
        {"Henemy3", "Head", 2000, 16, 0, true},
        {"Xenemy4", "Head", 0, 0, 0, true},
        {"Ienemy5", "Head", 0, 0, 24, false},   // the invincible one hurts and lives
        // side hits: the body was touched, whatever the heights
        {"Eenemy6", "Body", 0, 0, 10, false},
        {"Henemy7", "Body", 0, 0, 67, false},
        {"Nenemy8", "Body", 0, 0, 21, false},
        {"Ienemy9", "Body", 0, 0, 24, false},
    };
    for (const Row& r : rows) {
        EventLevel ev("level 0-3");
        auto& hunt = ev.lw.controllerObject().addComponent<MonsterHuntScript>();
        hunt.coinSpawnRate = hunt.enemySpawnRate = 1000;
        GameObject& m = ev.monster(r.name);
        // This monster did not come from the hunt's own spawning, so it is listed by hand; without
        // the entry the last check of the row could not show that a kill removes it.
        hunt.enemyList.emplace_back(&m);
        // Read before the contact, so that the row holds a loss and does not depend on how much
        // health the ball starts with.
        const float before = ev.lw.health().currentHP;
        ev.touch(m, r.touched);
        EXPECT_EQ(ev.rules().score, r.score) << r.name << " " << r.touched;
        EXPECT_EQ(ev.rules().coin, r.coins) << r.name << " " << r.touched;
        EXPECT_NEAR(before - ev.lw.health().currentHP, r.hurt, 0.01f) << r.name << " " << r.touched;
        // No frame has run since the contact, so a killed monster is only marked for destruction
        // and can still be asked.
        EXPECT_EQ(m.isBeingDestroyed(), r.killed) << r.name << " " << r.touched;
        bool listed = false;
        for (const auto& e : hunt.enemyList) listed = listed || e.get() == &m;
        EXPECT_EQ(listed, !r.killed) << r.name << ": a kill leaves the freeze list";
    }
    // Outside Monster Hunt a head is no target: touching it does nothing.
    EventLevel collect("level 0-1");
    // An H head pays 2000 in Monster Hunt, so a score of 0 here shows that the scene decides and
    // not the kind.
    GameObject& m = collect.monster("Henemy1");
    collect.touch(m, "Head");
    EXPECT_EQ(collect.rules().score, 0);
    EXPECT_FALSE(m.isBeingDestroyed());
}

// The next milestone is highLineMultiply × 5000. One contact announces one milestone at most and
// raises the multiplier by one, so a jump over two lines leaves the second for the next pickup.
TEST(PlayerEventActionScriptTest, MilestonesShowOneAtATimeAndNotInSurvival) {
    EventLevel ev("level 0-3");
    // Set directly, so the 5000 line is passed but not yet announced. The gold coin adds 500 and
    // takes the score over 10000 as well.
    ev.rules().score = 9600;
    ev.enter(ev.zone("goldcoin"));   // 10100: both 5000 and 10000 are passed
    EXPECT_EQ(ev.lw.notice(), "5000Points!");
    EXPECT_EQ(ev.rules().highLineMultiply, 2);
    ev.enter(ev.zone("coppercoin"));
    EXPECT_EQ(ev.lw.notice(), "10000Points!") << "the higher one with the next entry";
    EXPECT_EQ(ev.rules().highLineMultiply, 3);

    EventLevel survival("level 0-2");
    survival.rules().score = 9600;
    survival.enter(survival.zone("goldcoin"));
    EXPECT_EQ(survival.rules().highLineMultiply, 1) << "Survival counts its milestones by the second only";
}

// Three scenes, two effects: the slime of level 0-1 loses speed with each glass, while the listed
// monsters of the other two scenes stop dead.
TEST(PlayerEventActionScriptTest, HourglassesActOnTheirScenesEnemies) {
    {
        EventLevel ev("level 0-1");
        GameObject& slime = ev.lw.world().createObject("Slime");
        // The test hands the slime to no controller, so its name, tag and component are all the
        // rules have to find it by.
        slime.tag = "eventboss";
        auto& chaser = slime.addComponent<SimpleAIComponent>();
        chaser.speed = 0.5f;
        ev.enter(ev.zone("hourglass"));
        ev.enter(ev.zone("hourglass"));
        // Each glass takes off 0.4: 0.5 becomes 0.1, then -0.3. The second step goes below zero
        // and is not clamped.
        EXPECT_NEAR(chaser.speed, -0.3f, 1e-5f) << "no lower bound";
        EXPECT_EQ(ev.lw.notice(), "Slowed Enemy");
    }
    // Survival and Monster Hunt keep their monsters in different lists, enemyBalls and enemyList,
    // yet the glass must have the same result in both.
    for (const char* scene : {"level 0-2", "level 0-3"}) {
        EventLevel ev(scene);
        GameObject& m = ev.monster("Eenemy1");
        if (std::string(scene) == "level 0-2") {
            auto& s = ev.lw.controllerObject().addComponent<SurvivalGameScript>();
            s.enemyBalls.emplace_back(&m);
        } else {
            auto& h = ev.lw.controllerObject().addComponent<MonsterHuntScript>();
            h.coinSpawnRate = h.enemySpawnRate = 1000;
            h.enemyList.emplace_back(&m);
        }
        // The frame runs before the speed is set, so nothing the scripts do in their first frame
        // can overwrite the 3 that the freeze has to bring to 0.
        ev.lw.frames(1);
        m.getComponent<SimpleAIComponent>()->speed = 3;
        GameObject& glass = ev.zone("hourglass");
        ev.enter(glass);
        EXPECT_EQ(m.getComponent<SimpleAIComponent>()->speed, 0) << scene;
        EXPECT_EQ(ev.lw.notice(), "Freeze!") << scene;
        EXPECT_TRUE(glass.isBeingDestroyed()) << scene;
    }
}

TEST(PlayerEventActionScriptTest, HourglassesSlowTheTowersLavaAndPutBackTheCorridorsTime) {
    {
        EventLevel ev("level 0-4");
        auto& tower = ev.lw.controllerObject().addComponent<TowerClimbScript>();
        GameObject& lava = ev.lw.world().createObject("Lava");
        auto& rise = lava.addComponent<SimpleObjectMovement>();
        rise.type = SimpleObjectMovement::kRising;
        rise.simpleSpeed = {0, 0.5f, 0};
        tower.lava = &lava;
        ev.enter(ev.zone("hourglass"));
        EXPECT_NEAR(rise.simpleSpeed.y, 0.4f, 1e-5f);
        EXPECT_EQ(ev.lw.notice(), "Slowed!");
        ev.enter(ev.zone("successportal"));
        // Destruction takes effect with the frame, and only then does the search by name come back
        // empty. The reference to the movement must not be used after this.
        ev.lw.frames(1);
        EXPECT_EQ(ev.lw.hw().find("Lava"), nullptr) << "the portal stops the lava";
    }
    // The corridors put back what the controller says now, never beyond the bar's full time.
    const struct { float rate, spent, left; } rows[] = {{25, 40, 45}, {12.5f, 10, 60}};
    // First row: 60 - 40 leaves 20, and 25 more make 45. Second row: 50 + 12.5 would be 62.5, so
    // the full time of 60 caps it.
    for (const auto& r : rows) {
        EventLevel ev("level 0-5");
        auto& timer = ev.lw.controllerObject().addComponent<RunOutTimeScript>();
        timer.hourglassRestorationRate = r.rate;
        ev.lw.timeBar().timeCounter = 60;
        ev.lw.timeBar().timeLeft = 60 - r.spent;
        ev.enter(ev.zone("hourglass"));
        EXPECT_NEAR(ev.lw.timeBar().timeLeft, r.left, 0.05f) << r.rate;
        EXPECT_EQ(ev.lw.notice(), "Restoration!");
    }
}

TEST(PlayerEventActionScriptTest, KeysOpenTheCorridorsDoorsInTurnAndAreTakenElsewhere) {
    EventLevel ev("level 0-5");
    auto& timer = ev.lw.controllerObject().addComponent<RunOutTimeScript>();
    GameObject& first = ev.lw.world().createObject("Door 1");
    GameObject& second = ev.lw.world().createObject("Door 2");
    // The order of this list is the order of opening, whatever the key's colour: the first key
    // taken turns Door 1, the second Door 2.
    timer.doors = {&first, &second};
    GameObject& gold = ev.zone("goldkey");
    ev.enter(gold);
    ev.enter(ev.zone("silverkey"));
    EXPECT_TRUE(gold.isBeingDestroyed());
    // Both keys were taken with no frame between them, so the two turns overlap; 1.5 s is enough
    // for both to end.
    ev.lw.seconds(1.5);
    EXPECT_EQ(timer.doorCount, 2) << "each key its own door";
    // A quarter turn to -90 degrees reads as 270 here.
    EXPECT_NEAR(std::fabs(first.transform().eulerAngles().y - 270), 0, 0.5f);
    EXPECT_NEAR(std::fabs(second.transform().eulerAngles().y - 270), 0, 0.5f);

    EventLevel tower("level 0-4");
    GameObject& key = tower.zone("goldkey");
    tower.enter(key);
    EXPECT_TRUE(key.isBeingDestroyed()) << "a key without doors is still taken";
}

TEST(PlayerEventActionScriptTest, SurvivalPaysAtOnceThenEverySecondUntilTheEnd) {
    EventLevel ev("level 0-2");
    // The test level has no Survival controller: the income counts no enemies then.
    EXPECT_EQ(ev.rules().coin, 1) << "the first payment comes as the level starts";
    EXPECT_EQ(ev.rules().survivalTime, 1);
    // Payments fall at 0, 1, 2 and 3 s, and each adds the seconds counted before it. The extra
    // half second keeps the check away from the moment of a payment.
    ev.lw.seconds(3.5);
    EXPECT_EQ(ev.rules().survivalTime, 4);
    EXPECT_EQ(ev.rules().score, 0 + 1 + 2 + 3);
    ev.enter(ev.zone("deathline"));
    EXPECT_TRUE(ev.rules().finished);
    // Three more payments would fall due in the next 3 s, so an unchanged score proves that the
    // income has ended.
    int score = ev.rules().score;
    ev.lw.seconds(3);
    EXPECT_EQ(ev.rules().score, score) << "nothing is paid after the fall line";
}

TEST(PlayerEventActionScriptTest, ThePortalStopsTheMonstersAndHandsOverTheResults) {
    EventLevel ev("level 0-3");
    auto& hunt = ev.lw.controllerObject().addComponent<MonsterHuntScript>();
    hunt.coinSpawnRate = hunt.enemySpawnRate = 1000;
    ev.lw.frames(1);
    GameObject& m = ev.monster("Nenemy1");
    hunt.enemyList.emplace_back(&m);
    ev.rules().score = 40;
    ev.rules().coin = 7;
    ev.enter(ev.zone("successportal"));
    EXPECT_EQ(ev.lw.notice(), "Well Done!");
    EXPECT_EQ(m.getComponent<SimpleAIComponent>()->speed, 0);
    EXPECT_EQ(m.getComponent<SimpleAIComponent>()->speedRate, 0);
    // The portal itself is worth 1000 points on top of the 40; the coins are handed over
    // unchanged.
    EXPECT_EQ(settings::LevelScore.get(), 1040);
    EXPECT_EQ(settings::LevelCoin.get(), 7);
    EXPECT_EQ(settings::LevelName.get(), "level 0-3");
    EXPECT_EQ(settings::LevelTime.get(), static_cast<int>(ev.lw.timeBar().timeLeft)) << "in every event";
    ev.lw.seconds(40);
    // The one entry left is the monster added above: the portal stops it but leaves it in the
    // list.
    EXPECT_EQ(hunt.enemyList.size(), 1u) << "no monster after the portal";
}

// An event scene has the event rules in place of the normal ones, not beside them; with both on
// the ball, two scripts would answer the same contacts.
TEST(PlayerEventActionScriptTest, EventScenesPlayByTheEventRulesAndClimbersJumpHigher) {
    struct Row {
        const char* scene;
        float boost;
    };
    const Row rows[] = {{"level 0-1", 0}, {"level 0-3", 0.6f}, {"level 0-4", 9}};
    for (const Row& r : rows) {
        EventLevel ev(r.scene);
        EXPECT_EQ(ev.lw.ball().getComponent<PlayerActionScript>(), nullptr) << r.scene;
        EXPECT_NE(ev.lw.ball().getComponent<PlayerEventActionScript>(), nullptr) << r.scene;
        // The base jump is read from a default LevelSetup, so the rows hold only what the scene
        // adds, such as 9 for the tower.
        EXPECT_NEAR(ev.lw.mover().jumpPower, LevelSetup{}.account.activeBallJump + r.boost, 1e-4f) << r.scene;
    }
}

}   // namespace
