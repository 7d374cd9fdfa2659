// Tower Climb: the controller's stages (pieces in their turning pattern, checkpoints, walls, coins by luck,
// hourglasses at growing gaps, one diamond), the lava's distance and slow-down, a real floor sinking under a
// real ball and floating back, the lava swallowing floors but not walls, and a tower a first-level white ball
// can climb.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "events/FloorDescendScript.h"
#include "events/TowerClimbScript.h"
#include "events/lavaScript.h"
#include "objects/SimpleObjectMovement.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/widgets/Text.h"
#include "play/ChapterLevelWorld.h"
#include "play/Joybutton.h"
#include "support/HeadlessWorld.h"

using namespace platform;
using namespace tollivex;

namespace {

constexpr int kOffsets[9] = {0, 4, 1, 2, 5, 3, 6, 4, 7};

// A controller with all its templates and two risers, ready to run. Nothing is built until time
// passes, so a test can still change the script's fields after constructing this.
struct Tower {
    Tower() {
        World& w = hw.world();
        auto make = [&](const char* name, const char* tag = nullptr) {
            GameObject& t = w.createTemplate(name);
            if (tag) t.tag = tag;
            return &t;
        };
        GameObject& g = w.createObject("GameController");
        script = &g.addComponent<TowerClimbScript>();
        script->towerFloor = make("piece");
        script->FloorWalls = make("walls");
        script->checkpointFloor = make("checkpoint");
        script->bronzeCoin = make("coppercoin", "coppercoin");
        script->silverCoin = make("silvercoin", "silvercoin");
        script->goldCoin = make("goldcoin", "goldcoin");
        script->hourglass = make("hourglass", "hourglass");
        GameObject* d = make("diamond", "diamond");
        // The template starts hidden, so the diamond test can tell that the script activates the
        // copy it places.
        d->setActive(false);
        script->diamond = d;
        lava = &riser("Lava", 0.5f);
        lava1 = &riser("Lava Glow", 0.5f);
        script->lava = lava;
        script->lava1 = lava1;
    }
    // The riser gets movement but no collider and no lava script, so it can climb past the pieces
    // during long runs without removing any that a test still wants to count.
    GameObject& riser(const char* name, float speed) {
        GameObject& g = hw.world().createObject(name);
        auto& m = g.addComponent<SimpleObjectMovement>();
        m.type = SimpleObjectMovement::kRising;
        m.simpleSpeed = {0, speed, 0};
        return g;
    }
    static float climb(GameObject& g) { return g.getComponent<SimpleObjectMovement>()->simpleSpeed.y; }
    std::vector<GameObject*> named(const std::string& name) {
        std::vector<GameObject*> found;
        hw.world().forEachObject([&](GameObject& g) {
            if (g.name == name) found.push_back(&g);
        });
        return found;
    }
    // A wrong count is recorded as a failure and the test goes on with the first match. With no
    // match there is nothing to return a reference to, so it throws and ends the test.
    GameObject& one(const std::string& name) {
        auto all = named(name);
        EXPECT_EQ(all.size(), 1u) << name;
        if (all.empty()) throw std::runtime_error("no " + name);
        return *all.front();
    }
    int tagged(const char* tag) { return static_cast<int>(hw.world().findGameObjectsWithTag(tag).size()); }
    /// Runs until just after stage `n` (from 1) was built.
    void toStage(int n) {
        // Stages come 12 s apart with the first at the start, so stage 3 needs 24.1 s; the extra
        // 0.1 s steps past the moment of building. `hw.seconds` takes a duration, hence the
        // subtraction of what has already run. Stage numbers must not go down between calls on one
        // tower.
        const double until = 12.0 * (n - 1) + 0.1;
        hw.seconds(until - ran);
        ran = until;
    }

    // Declared before the pointers because the world owns what they point to, and the constructor
    // body builds everything through it.
    testsupport::HeadlessWorld hw;
    TowerClimbScript* script = nullptr;
    GameObject* lava = nullptr;
    GameObject* lava1 = nullptr;
    // Counts only the time spent by `toStage`. Time a test runs directly on `hw` is not included,
    // so mixing the two puts later stages off.
    double ran = 0;
};

/// The place index of a piece at (x, z).
int placeOf(const TowerClimbScript& s, Vec3 p) {
    // Only x and z are compared, since the height differs from piece to piece. The result is -1
    // when no place lies within the tolerance.
    for (int i = 0; i < 8; ++i) {
        if (std::fabs(s.placeVectorses[i].x - p.x) < 1e-4f && std::fabs(s.placeVectorses[i].z - p.z) < 1e-4f) return i;
    }
    return -1;
}

}   // namespace

TEST(TowerClimbScriptTest, EachStageStacksNinePiecesInItsTurnedPatternACheckpointAWallAndTenCoins) {
    Tower t;
    t.toStage(3);
    for (int stage = 1; stage <= 3; ++stage) {
        // Stages are 50 high and take ten floor numbers each. Stage 2 starts at height 50 with
        // floors 11 to 19, and its checkpoint is floor 20 at height 100.
        const float base = 50.0f * (stage - 1);
        // The turn is read from the stage's first piece; every other piece must follow the pattern from it.
        GameObject& first = t.one("floor " + std::to_string(10 * stage - 9));
        // The turn may differ from stage to stage, so it is measured instead of expected. Piece 0
        // therefore matches itself, and the pattern is really tested by the other eight.
        const int turn = placeOf(*t.script, first.transform().position());
        ASSERT_GE(turn, 0) << "stage " << stage << ": the first piece stands on a place";
        for (int k = 0; k < 9; ++k) {
            GameObject& piece = t.one("floor " + std::to_string(10 * stage - 9 + k));
            Vec3 p = piece.transform().position();
            EXPECT_EQ(placeOf(*t.script, p), (turn + kOffsets[k]) % 8) << "stage " << stage << " piece " << k;
            EXPECT_NEAR(p.y, base + 5 + 5 * k, 1e-3) << "stage " << stage << " piece " << k;
            // Turns the piece's own z axis into world space. A y part of 1 means the axis points
            // straight up, whatever the piece's turn about the vertical.
            Vec3 up = piece.transform().rotation() * Vec3{0, 0, 1};
            EXPECT_NEAR(up.y, 1, 1e-4) << "a piece lies with its own z up";
        }
        GameObject& checkpoint = t.one("floor " + std::to_string(10 * stage));
        EXPECT_NEAR((checkpoint.transform().position() - Vec3{0, base + 50, 0}).magnitude(), 0, 1e-3);
        GameObject& wall = t.one("towerwall " + std::to_string(stage));
        EXPECT_NEAR((wall.transform().position() - Vec3{0, base, 0}).magnitude(), 0, 1e-3);
    }
    // Stage 1 and 2: only bronze (luck points 1 to 10 and 2 to 11); stage 3: nine bronze and a silver on top.
    EXPECT_EQ(t.tagged("coppercoin"), 29);
    // Three stages of ten coins make 30. The luck points of stage 3 run from 3 to 12, and only 12
    // reaches silver, which leaves 29 bronze.
    EXPECT_EQ(t.tagged("silvercoin"), 1);
    EXPECT_EQ(t.tagged("goldcoin"), 0);
    // Each piece's coin lies flat 0.7 above it, 4 towards -z.
    for (GameObject* coin : t.hw.world().findGameObjectsWithTag("coppercoin")) {
        Vec3 c = coin->transform().position();
        if (std::fabs(c.x) < 1e-4f && std::fabs(c.z) < 1e-4f) continue;   // a checkpoint's
        bool onAPiece = false;
        t.hw.world().forEachObject([&](GameObject& g) {
            // `rfind` with position 0 matches only at the start of the name, so it works as a
            // prefix test and passes over walls, coins and the rest.
            if (g.name.rfind("floor ", 0) != 0) return;
            Vec3 p = g.transform().position();
            onAPiece = onAPiece || (std::fabs(p.x - c.x) < 1e-3f && std::fabs(p.z - 4 - c.z) < 1e-3f &&
                                    std::fabs(p.y + 0.7f - c.y) < 1e-3f);
        });
        EXPECT_TRUE(onAPiece) << "a coin at (" << c.x << ", " << c.y << ", " << c.z << ")";
    }
}

TEST(TowerClimbScriptTest, CoinsGetBetterByLuckPoint) {
    Tower t;
    // The rows sit on both sides of each limit: 11 is the last bronze and 12 the first silver, 24
    // the last silver and 25 the first gold.
    const struct {
        int luck;
        const char* coin;
    } rows[] = {{1, "coppercoin"},  {11, "coppercoin"}, {12, "silvercoin"},
                {24, "silvercoin"}, {25, "goldcoin"},   {400, "goldcoin"}};
    for (const auto& r : rows) EXPECT_EQ(t.script->checkCoin(r.luck)->name, r.coin) << r.luck;
}

TEST(TowerClimbScriptTest, HourglassesComeOnTheCheckpointsOfFloorsTwentyFortySeventyAndAHundredAndTen) {
    Tower t;
    t.toStage(11);
    std::vector<float> heights;
    for (GameObject* h : t.hw.world().findGameObjectsWithTag("hourglass")) {
        EXPECT_NEAR(h->transform().position().x, 2, 1e-4);
        heights.push_back(h->transform().position().y);
    }
    // Sorted because the order in which the tag search returns objects is not part of what is
    // tested.
    std::sort(heights.begin(), heights.end());
    ASSERT_EQ(heights.size(), 4u);
    // Each hourglass stands 1 above its checkpoint: floor 20 is at height 100, which gives 101,
    // and floor 110 at 550 gives 551.
    const float expected[] = {101, 201, 351, 551};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(heights[i], expected[i], 1e-3);
    // The gaps grow by ten floors each time: 20 to 40, 40 to 70, 70 to 110, so the next one is due
    // 50 floors on, at 160.
    EXPECT_EQ(t.script->hourglassFloor, 160);
}

TEST(TowerClimbScriptTest, AtMostOneDiamondComesAndItIsShown) {
    Tower t;
    // Must be set before any time runs, because the first stage is built right at the start.
    t.script->maxluck = -1;   // the first draw passes whatever it is
    // Three more stages follow the one that brings the diamond, which gives a second one the
    // chance to appear if the script allowed it.
    t.toStage(4);
    auto diamonds = t.hw.world().findGameObjectsWithTag("diamond");
    ASSERT_EQ(diamonds.size(), 1u) << "shown, and only once";
    EXPECT_NEAR((diamonds[0]->transform().position() - Vec3{-2, 52, 0}).magnitude(), 0, 1e-3)
        << "above the first checkpoint";
    EXPECT_EQ(t.script->maxluck, 1003);
}

TEST(TowerClimbScriptTest, TheLavaClimbsFasterEveryTwoSecondsAndHourglassesSlowBothBelowZero) {
    Tower t;
    t.hw.frames(1);
    // Ten speed-ups fit into 20 s, so 0.5 + 10 * 0.01 = 0.6. The extra 0.05 s makes sure that the
    // tenth has happened.
    t.hw.seconds(20.05);
    EXPECT_NEAR(Tower::climb(*t.lava), 0.6f, 1e-4) << "0.01 faster every 2 s";
    // No time passes inside the loop, so no speed-up mixes in. The lava goes 0.6, 0.5, 0.4, 0.3
    // while the second riser is set to 0.4, 0.3, 0.2.
    for (int i = 0; i < 3; ++i) {
        const float before = Tower::climb(*t.lava);
        t.script->slowLava();
        EXPECT_NEAR(Tower::climb(*t.lava), before - 0.1f, 1e-4);
        EXPECT_NEAR(Tower::climb(*t.lava1), before - 0.2f, 1e-4) << "0.1 below the lava's lowered speed";
    }
    // Four more slow-downs take the lava from 0.3 to about -0.1.
    for (int i = 0; i < 4; ++i) t.script->slowLava();
    EXPECT_LT(Tower::climb(*t.lava), 0) << "no lower limit";
    const float y = t.lava->transform().position().y;
    t.hw.seconds(1);
    EXPECT_LT(t.lava->transform().position().y, y) << "the lava sinks";
    // The speed-ups go on from what the hourglasses left.
    const float slowed = Tower::climb(*t.lava);
    // Any 2 s window holds one speed-up, so a lava at -0.1 should now be at -0.09.
    t.hw.seconds(2);
    EXPECT_NEAR(Tower::climb(*t.lava), slowed + 0.01f, 1e-4);
}

TEST(TowerClimbScriptTest, TheDisplayShowsTheBallsHeightAboveTheLavaAndKeepsItOnceTheLavaIsGone) {
    Tower t;
    GameObject& ball = t.hw.world().createObject("Player");
    t.script->playerObject = &ball;
    GameObject& shown = t.hw.world().createObject("Distance");
    t.script->distanceTxt = &shown.addComponent<Text>();
    ball.transform().setPosition({0, 12.25f, 0});
    // With its speed at zero the lava stays at the height set next, so the expected distance is
    // exact.
    t.lava->getComponent<SimpleObjectMovement>()->simpleSpeed = {};
    t.lava->transform().setPosition({0, 2, 0});
    t.hw.frames(2);
    // 12.25 - 2 is 10.25, and the script takes off another 0.5, which leaves 9.75. That value has
    // an exact float form, so the text below is predictable too.
    EXPECT_FLOAT_EQ(t.script->distance, 9.75f);
    EXPECT_EQ(shown.getComponent<Text>()->text, "9.75") << "the float's own shortest form";
    t.script->stopLava();
    t.hw.frames(1);
    EXPECT_EQ(t.hw.find("Lava"), nullptr);
    EXPECT_NE(t.hw.find("Lava Glow"), nullptr) << "the second riser goes on";
    // This move would change the text if the distance were still being computed, so an unchanged
    // 9.75 shows that the display is frozen.
    ball.transform().setPosition({0, 40, 0});
    t.hw.frames(2);
    EXPECT_EQ(shown.getComponent<Text>()->text, "9.75");
    t.hw.seconds(12);
    EXPECT_EQ(t.named("floor 11").size(), 1u) << "the tower goes on building after the portal";
    const struct {
        float value;
        const char* text;
    } forms[] = {{3, "3"}, {-1.5f, "-1.5"}, {0.1f, "0.1"}, {123.456f, "123.456"}};
    for (const auto& f : forms) EXPECT_EQ(TowerClimbScript::heightText(f.value), f.text);
}

namespace {

/// A real floor piece (a kinematic slab, its top at y = 0) and a real ball named "Player" resting on it.
struct Slab {
    // The ball's centre starts 0.5 above the slab's top, so it rests there from the first step.
    // The slab is kinematic, so neither gravity nor the ball's weight moves it, only the script.
    explicit Slab(bool freefall = false) {
        World& w = hw.world();
        floor = &w.createObject("floor 7");
        floor->transform().setPosition({0, -0.25f, 0});
        floor->transform().setLocalScale({4, 0.5f, 4});
        auto& body = floor->addComponent<Rigidbody>();
        body.isKinematic = true;
        body.useGravity = false;
        floor->addComponent<BoxCollider>();
        sink = &floor->addComponent<FloorDescendScript>();
        sink->fallspeed = 0.5f;
        sink->freefall = freefall;
        ball = &w.createObject("Player");
        ball->transform().setPosition({0, 0.5f, 0});
        ballBody = &ball->addComponent<Rigidbody>();
        ball->addComponent<SphereCollider>();
    }
    void run(double seconds) {
        // Steps at a fixed 0.02 s, so `run(0.02)` is exactly one physics step, which the coin test
        // below relies on.
        for (double t = 0; t < seconds; t += 0.02) hw.world().step(0.02f);
    }
    // The slab is 0.5 thick, so its top lies 0.25 above its centre.
    float top() const { return floor->transform().position().y + 0.25f; }
    testsupport::HeadlessWorld hw;
    GameObject* floor;
    GameObject* ball;
    Rigidbody* ballBody;
    FloorDescendScript* sink;
};

}   // namespace

TEST(FloorDescendScriptTest, AFloorSinksUnderTheBallCarryingItAndFloatsBackWhenItLeaves) {
    Slab s;
    s.run(0.2);   // settles and boards
    const float settled = s.top();
    s.run(2);
    EXPECT_TRUE(s.sink->pressed);
    EXPECT_NEAR(settled - s.top(), 1.0f, 0.1f) << "half a unit a second under the ball";
    EXPECT_NEAR(s.ball->transform().position().y - s.top(), 0.5f, 0.05f) << "the ball rode down on it";
    ASSERT_NE(s.ball->transform().parent(), nullptr) << "the ball is carried";
    // The ball goes: the floor floats back up to where it started, not beyond one step's rise.
    s.ballBody->setVelocity({8, 3, 0});
    s.run(0.3);
    EXPECT_EQ(s.ball->transform().parent(), nullptr);
    EXPECT_FALSE(s.sink->pressed);
    // At half a unit a second, 3 s would cover 1.5, more than the roughly 1.1 the floor had sunk,
    // so it also has to stop by itself.
    s.run(3);
    EXPECT_GE(s.floor->transform().position().y, -0.25f - 1e-4f);
    EXPECT_LE(s.floor->transform().position().y, -0.25f + 0.5f * 0.02f + 1e-4f);
}

TEST(FloorDescendScriptTest, AFreefallFloorNeverRisesAndAnyLeavingObjectLetsAFloorRise) {
    Slab fall(true);
    fall.run(1.2);
    fall.ballBody->setVelocity({8, 3, 0});
    fall.run(0.5);
    const float left = fall.floor->transform().position().y;
    // 1.2 s at 0.5 is up to 0.6 of sinking from -0.25, so about -0.85. The limit of -0.6 leaves
    // room for settling.
    EXPECT_LT(left, -0.6f) << "it sank while the ball was on it";
    fall.run(2);
    EXPECT_FLOAT_EQ(fall.floor->transform().position().y, left) << "and never comes back";

    // A coin leaving a floor lets it float back although the ball is still on it, until the ball's next contact.
    Slab s;
    s.run(1);
    ASSERT_TRUE(s.sink->pressed);
    GameObject& coin = s.hw.world().createObject("coin");
    Collision c;
    c.other_ = &coin;
    // The exit is reported by hand with only the other object filled in. The coin never touched
    // the floor physically, so the ball's contact continues undisturbed.
    s.sink->onCollisionExit(c);
    EXPECT_FALSE(s.sink->pressed);
    s.run(0.02);
    EXPECT_TRUE(s.sink->pressed) << "pressed again by the ball's next contact report";
}

TEST(LavaScriptTest, TheRisingLavaSwallowsFloorsAndCheckpointsButNotWallsOrTheBase) {
    testsupport::HeadlessWorld hw;
    World& w = hw.world();
    auto slab = [&](const char* name, Vec3 at) -> GameObject& {
        GameObject& g = w.createObject(name);
        g.transform().setPosition(at);
        g.transform().setLocalScale({4, 0.5f, 4});
        auto& body = g.addComponent<Rigidbody>();
        body.isKinematic = true;
        body.useGravity = false;
        g.addComponent<BoxCollider>();
        return g;
    };
    slab("floor 3", {0, 2, 0});
    slab("floor 10", {5, 3, 0});
    GameObject& wall = w.createObject("towerwall 1");
    wall.transform().setPosition({-5, 2, 0});
    // The wall reaches from -3 to 7 in height and lies inside the lava's width, so the lava does
    // pass through it. It survives because of what it is, not because it was missed.
    wall.addComponent<BoxCollider>().size = {1, 10, 10};
    GameObject& base = w.createObject("Tower Base");
    base.transform().setPosition({0, 1, 5});
    base.addComponent<BoxCollider>().size = {10, 1, 1};
    slab("floor 30", {0, 40, 0});   // above where the lava gets to

    GameObject& lava = w.createObject("Lava");
    lava.transform().setPosition({0, -3, 0});
    auto& body = lava.addComponent<Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    auto& zone = lava.addComponent<BoxCollider>();
    zone.isTrigger = true;
    zone.size = {30, 2, 30};
    lava.addComponent<lavaScript>();
    auto& rise = lava.addComponent<SimpleObjectMovement>();
    rise.type = SimpleObjectMovement::kRising;
    rise.simpleSpeed = {0, 2, 0};
    // 250 steps of 0.02 s are 5 s, and at speed 2 the centre rises 10, from -3 to 7. The zone is 2
    // high, so its top ends at 8, far below floor 30.
    for (int i = 0; i < 250; ++i) w.step(0.02f);   // up to about y = 8
    hw.frames(1);
    EXPECT_EQ(hw.find("floor 3"), nullptr);
    EXPECT_EQ(hw.find("floor 10"), nullptr);
    EXPECT_NE(hw.find("towerwall 1"), nullptr);
    EXPECT_NE(hw.find("Tower Base"), nullptr);
    EXPECT_NE(hw.find("floor 30"), nullptr);
}

TEST(TowerClimbJumpTest, AFirstLevelWhiteBallJumpsHighEnoughForTheNextFloor) {
    // The white ball with one jump upgrade (5.1) in the tower, jumping from flat ground: its centre must rise
    // well over the 5 m between floors, with the ball's drag and the physics' own step.
    PlayerAccount a;
    a.activeBallJump = 5.1f;
    leveltest::ChapterLevelWorld w({.scene = "level 0-4", .account = a});
    w.seconds(1);   // settled on the test level's ground
    const float start = w.ball().transform().position().y;
    Joybutton* jump = w.level().jumpBtn.get();
    ASSERT_NE(jump, nullptr);
    // Held for a few frames so the level sees the press, then released so that the measured height
    // comes from a single press.
    jump->Pressed = true;
    w.frames(3);
    jump->Pressed = false;
    float top = start;
    // The peak can fall on any frame, so the highest position seen over 120 frames is kept.
    for (int i = 0; i < 120; ++i) {
        w.frames(1);
        top = std::max(top, w.ball().transform().position().y);
    }
    // Floors are 5 apart, so 6.3 leaves at least 1.3 to spare. The upper limit catches a jump that
    // has become too strong.
    EXPECT_GT(top - start, 6.3f);
    EXPECT_LT(top - start, 7.2f);
}
