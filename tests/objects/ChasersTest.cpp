// The three enemy movers: the chaser's stop and view rules, its target search and event speed-up, the
// turtle's attack flag and the boss's health, and the patrol's legs and pauses.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "objects/BasicAI.h"
#include "objects/SimpleAIComponent.h"
#include "objects/TurtleAIScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/fx/Animator.h"
#include "platform/physics/Collider.h"
#include "play/CircleHealthbar.h"
#include "support/HeadlessWorld.h"

using namespace platform;
using namespace tollivex;

namespace {

// Puts each enemy mover into its own headless world, sets its public fields, lets game time pass
// and then compares positions, flags and health. Chase builds a target and an enemy at the origin,
// and TurtleChase adds the health bar and animator that the turtle's attack rules need. BossFight
// stands apart: it hands shots straight to the turtle's trigger handler and reads the results
// after a frame. The patrol tests step physics directly, so that arrival times can be read to one
// step. Objects that may be destroyed are watched through handles or looked up again by name.
constexpr int kStepsPerSecond = 50;   // physics steps of 0.02 s

/// An enemy at the origin and its target (named "Player", so the search finds it) where a row puts it.
template <class Mover>
struct Chase {
    // With targetInScene false, targetAt is ignored and target stays null, which is how the search
    // can be tested before there is anything to find. The constructor runs no frame, so a test can
    // still set the mover's fields before its first one.
    explicit Chase(Vec3 targetAt, bool targetInScene = true) {
        if (targetInScene) {
            target = &hw.world().createObject("Player");
            target->transform().setPosition(targetAt);
        }
        enemy = &hw.world().createObject("Enemy");
        mover = &enemy->addComponent<Mover>();
    }
    // The enemy starts at the origin, so comparing this with Vec3::zero() tells whether it has
    // moved at all.
    Vec3 enemyAt() const { return enemy->transform().position(); }
    testsupport::HeadlessWorld hw;
    GameObject* target = nullptr;
    GameObject* enemy = nullptr;
    Mover* mover = nullptr;
};

TEST(SimpleAIComponentTest, ChasesOnlyBeyondItsStopDistanceAndWithinView) {
    struct Row {
        const char* what;
        float viewDistance;
        Vec3 target;
        bool moves;
    };
    // The rows bracket each limit. With view 0 the mover stops at 0.8, with a positive view at
    // 0.5, so 0.7 still moves under view 10 while 0.75 stands under view 0. The view limit itself
    // is inclusive: 10 moves, 10.05 does not.
    const Row rows[] = {
        {"always sees, far", 0, {0, 0, 5}, true},
        {"always sees, within 0.8", 0, {0, 0, 0.75f}, false},
        // sqrt(5) - 2 = 0.24: the height difference counts in full, so a target on a ledge is "reached".
        {"2 up and 1 across is reached", 0, {1, 2, 0}, false},
        {"view 10, at 10 exactly", 10, {0, 0, 10}, true},
        {"view 10, just beyond", 10, {0, 0, 10.05f}, false},
        {"view 10, within 0.5", 10, {0, 0, 0.45f}, false},
        {"view 10, within 0.8 still chases", 10, {0, 0, 0.7f}, true},
        {"negative view never moves", -1, {0, 0, 3}, false},
    };
    for (const Row& r : rows) {
        Chase<SimpleAIComponent> c(r.target);
        c.mover->viewDistance = r.viewDistance;
        c.mover->AItarget = c.target;
        c.hw.frames(3);   // at least one physics step
        EXPECT_EQ(c.enemyAt() != Vec3::zero(), r.moves) << r.what;
        // A mover with a negative view is checked only for standing still; nothing is claimed
        // about its distance field.
        if (r.viewDistance >= 0) {
            // The expected measure is the straight distance less the height difference. For {1, 2,
            // 0} that is 2.236 - 2 = 0.236, below 0.8, so the row stands although the target is
            // more than 2 units away. The slack of 0.1 allows for the mover's own progress, 0.06
            // in a step at speed 3.
            float d = Vec3::distance(Vec3::zero(), r.target) - std::fabs(r.target.y);
            EXPECT_NEAR(c.mover->distance, d, 0.1f) << r.what << ": the distance measured";
        }
    }
}

TEST(SimpleAIComponentTest, TurnsOnlyAboutTheVerticalAndSlidesAtItsSpeed) {
    // The target lies 10 units away on the level and 8 up. After a second the mover is about 7
    // away on the level, which measures sqrt(49 + 64) - 8 = 2.6, still beyond either stop
    // distance, so it moves for the whole second.
    Chase<SimpleAIComponent> c({6, 8, 8});   // up and off to the side
    c.mover->AItarget = c.target;
    c.hw.frames(1);
    Vec3 before = c.enemyAt();
    c.hw.seconds(1);
    Vec3 moved = c.enemyAt() - before;
    EXPECT_NEAR(moved.magnitude(), 3, 0.1f) << "speed 3 units a second";
    EXPECT_NEAR(moved.y, 0, 1e-4) << "it never climbs: it slides along its own level forward";
    EXPECT_NEAR(c.enemy->transform().up().y, 1, 1e-4) << "never tilts";
    EXPECT_NEAR(moved.x / moved.z, 6.0f / 8.0f, 1e-3) << "heads for the target's bearing";
    EXPECT_EQ(c.mover->vertical, 1);
}

TEST(SimpleAIComponentTest, FindsTheBallWithinAFifthOfASecondOfItsArrival) {
    Chase<SimpleAIComponent> c({}, false);
    c.hw.seconds(1);
    EXPECT_FALSE(c.mover->AItarget) << "no ball in the scene: it searches and stands";
    EXPECT_EQ(c.enemyAt(), Vec3::zero());
    GameObject& ball = c.hw.world().createObject("Player");
    ball.transform().setPosition({0, 0, 5});
    // At 60 frames a second 13 frames are 0.217 s, just over one search interval. The ball
    // appeared after a second of failed searches, so only a repeated search can find it.
    c.hw.frames(13);   // 0.2 s and a frame
    EXPECT_EQ(c.mover->AItarget.get(), &ball);
    c.hw.frames(10);
    EXPECT_GT(c.enemyAt().z, 0) << "and chases it";
}

TEST(SimpleAIComponentTest, EventEnemiesSpeedUpAtOnceAndEveryFiveSeconds) {
    // At 500 units the target stays out of reach throughout: even at 4.5 units a second, 11
    // seconds cover less than 50. The mover therefore never stops, and the distance it covers
    // shows its speed.
    Chase<SimpleAIComponent> c({0, 0, 500});
    c.mover->isEvent = true;
    c.mover->AItarget = c.target;
    c.hw.frames(1);
    EXPECT_FLOAT_EQ(c.mover->speed, 3.5f) << "the first increase comes at once";
    // If the rate were read again at each increase, the next check would find 3.5 + 2 = 5.5
    // instead of 4.0.
    c.mover->speedRate = 2;   // too late: the running speed-up keeps the rate it started with
    c.hw.seconds(5);
    EXPECT_FLOAT_EQ(c.mover->speed, 4.0f);
    c.hw.seconds(5);
    EXPECT_FLOAT_EQ(c.mover->speed, 4.5f);
    // The second measured here lies between the increase at 10 s and the one due at 15 s, so the
    // speed is constant while the distance is taken.
    Vec3 before = c.enemyAt();
    c.hw.seconds(1);
    EXPECT_NEAR((c.enemyAt() - before).magnitude(), 4.5f, 0.1f) << "the new speed is the chase speed";

    Chase<SimpleAIComponent> calm({0, 0, 500});
    // Six seconds pass both the immediate increase and the one at 5 s, so a speed-up running by
    // mistake would show.
    calm.hw.seconds(6);
    EXPECT_FLOAT_EQ(calm.mover->speed, 3) << "not an event enemy: no speed-up";
}

TEST(SimpleAIComponentTest, AClearedTargetStopsItForGood) {
    Chase<SimpleAIComponent> c({0, 0, 20});
    c.mover->AItarget = c.target;
    c.hw.frames(5);
    // The target object stays in the scene under the name "Player". If the mover searched again it
    // would find it within 0.2 s and move during the second that follows.
    c.mover->AItarget.reset();
    c.hw.frames(1);
    Vec3 stopped = c.enemyAt();
    c.hw.seconds(1);
    EXPECT_EQ(c.enemyAt(), stopped) << "the search ran only at start, when it had a target";
}

// ============================================================================================ turtle =====

struct TurtleChase : Chase<TurtleAIScript> {
    // The base constructor has already made the target and the enemy when this body runs. The
    // health bar and animator are added before the first frame, so they exist by the time the
    // script starts.
    explicit TurtleChase(Vec3 targetAt) : Chase<TurtleAIScript>(targetAt) {
        health = &target->addComponent<CircleHealthbar>();
        animator = &enemy->addComponent<Animator>();
        mover->AItarget = target;
        hw.frames(1);
    }
    bool attacking() const { return animator->getBool("isAttack"); }
    CircleHealthbar* health = nullptr;
    Animator* animator = nullptr;
};

TEST(TurtleAIScriptTest, WalksUpToTheBallAndAttacksWithinReach) {
    struct Row {
        const char* what;
        float viewDistance;
        float targetZ;
        bool moves, attacks;
    };
    // Reach depends on the view setting: 1.3 with view 0 but 1 with a positive view. The two rows
    // at 1.2 differ only in view distance, yet one attacks and the other walks.
    const Row rows[] = {
        {"far, always sees", 0, 5, true, false},
        {"within 1.3, always sees", 0, 1.2f, false, true},
        {"within view, beyond 1", 8, 1.2f, true, false},
        {"within view and 1", 8, 0.9f, false, true},
        {"out of view", 8, 9, false, false},
    };
    for (const Row& r : rows) {
        TurtleChase c({0, 0, r.targetZ});
        // This is set after the fixture has run its first frame, so the rows rely on the script
        // reading viewDistance as it runs and not just once at the start.
        c.mover->viewDistance = r.viewDistance;
        c.hw.frames(3);
        EXPECT_EQ(c.enemyAt() != Vec3::zero(), r.moves) << r.what;
        EXPECT_EQ(c.attacking(), r.attacks) << r.what;
    }
}

TEST(TurtleAIScriptTest, KeepsAttackingOutOfViewAndStopsWhenTheBallIsDead) {
    TurtleChase c({0, 0, 0.8f});
    c.mover->viewDistance = 5;
    c.hw.frames(3);
    ASSERT_TRUE(c.attacking());
    c.target->transform().setPosition({0, 0, 30});
    c.hw.frames(3);
    EXPECT_TRUE(c.attacking()) << "out of view the flag keeps its last value";
    EXPECT_EQ(c.enemyAt(), Vec3::zero());

    c.target->transform().setPosition({0, 0, 0.8f});
    // The ball is back within reach and the flag is still true from before, so the false expected
    // below shows that the ball's death clears the flag, not merely that it blocks a new attack.
    c.health->isDead = true;
    c.hw.frames(3);
    EXPECT_FALSE(c.attacking()) << "a dead ball is not attacked";
    // At 3 units the ball is inside view 5 and beyond reach 1, where a living one would be chased.
    c.target->transform().setPosition({0, 0, 3});
    c.hw.frames(3);
    EXPECT_EQ(c.enemyAt(), Vec3::zero()) << "nor chased";
}

/// A turtle with a health bar of `hp` points, its reward hidden and its life bar shown, and shots to fire.
struct BossFight {
    explicit BossFight(const char* turtleName, float hp) {
        World& w = hw.world();
        reward = &w.createObject("Reward");
        // Hidden from the start, so that an active reward later can only come from the boss's
        // death.
        reward->setActive(false);
        lifebar = &w.createObject("Life Bar");
        // Copies made from this template carry the name "redstar(Clone)", which is what stars()
        // counts; the template's own name does not match.
        star = &w.createTemplate("redstar");
        turtle = &w.createObject(turtleName);
        turtle->transform().setPosition({0, 0, 40});   // far from any "Player": it stands
        auto& ai = turtle->addComponent<TurtleAIScript>();
        ai.viewDistance = -1;
        ai.bonusReward = reward;
        ai.lifebar = lifebar;
        ai.redstar = star;
        health = &turtle->addComponent<CircleHealthbar>();
        health->maxHP = health->currentHP = hp;
        sound = &turtle->addComponent<AudioSource>();
        // Without this the source could already be playing, and the check that a hit starts the
        // sound would prove nothing.
        sound->playOnAwake = false;
        // A full second of silence is long enough to be still playing when the test looks just
        // after the hit.
        sound->clip = AudioClip::silence("hit", 1.0);
        ai_ = &ai;
        hw.frames(1);
    }
    /// A shot (or anything with `tag`) entering the turtle.
    GameObject& hit(const char* tag = "laserammo") {
        // The returned shot may be destroyed by the next frame, so callers that look at it later
        // keep a Handle instead of the reference.
        GameObject& shot = hw.world().createObject("laserammo(Clone)");
        shot.tag = tag;
        shot.transform().setPosition({0.3f, 0.5f, 39});
        auto& trigger = shot.addComponent<SphereCollider>();
        trigger.isTrigger = true;
        // Calling the handler directly gives exactly one entry per call and needs no physics step,
        // so health can be read straight away.
        ai_->onTriggerEnter(trigger);
        return shot;
    }
    int stars() {
        int n = 0;
        hw.world().forEachObject([&](GameObject& g) { n += g.name == "redstar(Clone)"; });
        return n;
    }
    testsupport::HeadlessWorld hw;
    GameObject *reward, *lifebar, *star, *turtle;
    CircleHealthbar* health;
    AudioSource* sound;
    TurtleAIScript* ai_;
};

TEST(TurtleAIScriptTest, LaserShotsWearTheBossDownAndItDiesAtZero) {
    // Each shot takes 1.5, so 3 points fall to 1.5 and then to 0 on the second hit.
    BossFight f("TurtleBoss", 3);
    Handle<GameObject> shot = f.hit();
    EXPECT_FLOAT_EQ(f.health->currentHP, 1.5f);
    EXPECT_TRUE(f.sound->isPlaying());
    EXPECT_EQ(f.stars(), 1) << "a red star where the shot struck";
    f.hw.frames(1);
    EXPECT_FALSE(shot) << "the shot is used up";
    EXPECT_TRUE(f.hw.find("TurtleBoss")) << "alive at 1.5";
    EXPECT_FALSE(f.reward->activeSelf());

    f.hit();
    // The bar is read before the next frame because it goes when the turtle does. After that frame
    // the boss is looked up by name, not through the stored pointers.
    EXPECT_FLOAT_EQ(f.health->currentHP, 0);
    EXPECT_FALSE(f.health->isDead) << "the boss's bar does not run the ball's death";
    f.hw.frames(1);
    EXPECT_EQ(f.hw.find("TurtleBoss"), nullptr) << "the shot that brings it to 0 kills it";
    EXPECT_TRUE(f.reward->activeSelf());
    EXPECT_FALSE(f.lifebar->activeSelf());
}

TEST(TurtleAIScriptTest, OnlyTheBossAndOnlyLaserShotsCount) {
    struct Row {
        const char* turtle;
        const char* tag;
    };
    // Each row breaks one condition: the first has the right tag but the wrong turtle name, the
    // others the right name but a wrong tag. "laserbar" shares its first letters with "laserammo",
    // so the whole tag has to match. With 1 point of health, a counted hit would show at once.
    const Row rows[] = {{"turtle", "laserammo"}, {"TurtleBoss", "Player"}, {"TurtleBoss", "laserbar"}};
    for (const Row& r : rows) {
        BossFight f(r.turtle, 1);
        Handle<GameObject> shot = f.hit(r.tag);
        f.hw.frames(1);
        EXPECT_FLOAT_EQ(f.health->currentHP, 1) << r.turtle << " hit by " << r.tag;
        EXPECT_TRUE(shot) << r.turtle << " hit by " << r.tag;
        EXPECT_EQ(f.stars(), 0);
    }
}

// ============================================================================================ patrol =====

TEST(BasicAITest, WalksEachLegPausesAtEachEndAndTurnsAbout) {
    testsupport::HeadlessWorld hw;
    GameObject& patrol = hw.world().createObject("Patrol");
    patrol.transform().setPosition({1, 0, 0});
    auto& ai = patrol.addComponent<BasicAI>();
    // Two seconds out, one of waiting, two back and one of waiting make a round of 6 s: it arrives
    // at 2, leaves at 3 and is home at 5. The loop below covers exactly one round.
    ai.moveDuration = 2;
    ai.waitAfterMoveDuration = 1;
    ai.lastLocation = {1, 0, 10};
    hw.frames(1);
    const Vec3 facing = patrol.transform().forward();

    // Sampled every physics step: the time at which it arrives and leaves each end.
    float arrivedFar = -1, leftFar = -1, arrivedHome = -1;
    Vec3 last = patrol.transform().position();
    for (int step = 1; step <= 6 * kStepsPerSecond; ++step) {
        hw.world().step(0.02f);
        Vec3 now = patrol.transform().position();
        float t = step * 0.02f;
        bool still = now == last;
        // Each time is taken once, and only after the one before it has been found, so the later
        // pause at home cannot be mistaken for the one at the far end. A time never reached stays
        // -1 and fails its check.
        if (arrivedFar < 0 && still) arrivedFar = t;
        if (arrivedFar > 0 && leftFar < 0 && !still) leftFar = t;
        if (leftFar > 0 && arrivedHome < 0 && still) arrivedHome = t;
        last = now;
    }
    EXPECT_NEAR(arrivedFar, 2, 0.05f);
    EXPECT_NEAR(leftFar - arrivedFar, 1, 0.05f) << "the pause at the far end";
    EXPECT_NEAR(arrivedHome, 5, 0.1f);
    EXPECT_NEAR(patrol.transform().position().z, 0, 0.01f) << "home again, one step short at most";
    EXPECT_NEAR(Vec3::dot(patrol.transform().forward(), facing), 1, 1e-3) << "turned about twice";
}

TEST(BasicAITest, ComesHomeWithoutDriftAndStandsWithALegOfNoTime) {
    struct Row {
        float moveDuration;
        bool moves;
    };
    // A leg of zero or negative time has no speed to walk at, so the patrol must stay where it is.
    for (Row r : {Row{2, true}, Row{0, false}, Row{-1, false}}) {
        testsupport::HeadlessWorld hw;
        GameObject& patrol = hw.world().createObject("Patrol");
        auto& ai = patrol.addComponent<BasicAI>();
        ai.moveDuration = r.moveDuration;
        ai.waitAfterMoveDuration = 1;
        ai.lastLocation = {6, 0, 0};
        float farthest = 0, nearestHomeLastRound = 1e9f;
        // Four rounds of about 2 + 1 + 2 + 1 seconds; in the last one it must come home as in the first.
        const int total = 4 * 6 * kStepsPerSecond;
        for (int step = 0; step < total; ++step) {
            hw.world().step(0.02f);
            const float x = patrol.transform().position().x;
            // This has to come before std::max, which would keep the old value when handed a NaN
            // and so hide a division by a zero duration.
            ASSERT_TRUE(std::isfinite(x)) << r.moveDuration;
            farthest = std::max(farthest, x);
            if (step >= total - 6 * kStepsPerSecond)
                nearestHomeLastRound = std::min(nearestHomeLastRound, std::fabs(x));
        }
        EXPECT_EQ(farthest > 5.5f, r.moves) << r.moveDuration;
        // The patrol covers 6 units in 2 s, or 0.06 a step, so 0.04 is less than one step off. An
        // error carried from leg to leg would add up over four rounds and exceed it.
        EXPECT_LT(nearestHomeLastRound, 0.04f) << "moveDuration " << r.moveDuration << ": back at the start, no drift";
    }
}

}   // namespace
