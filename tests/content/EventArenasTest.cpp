// The event arenas hold the squares their controllers place things on: at every whole-number place of every
// square, something dropped from above meets the arena's floor first, at its top, and not a wall, a prop or
// the empty air past the edge. Moving things (the slime) are passed by. The squares are the controllers' (src/events/*Script.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "support/HeadlessWorld.h"

using namespace platform;

namespace {

struct Square {
    const char* what;
    int lowest, highest;
};

struct Arena {
    const char* scene;
    std::vector<Square> squares;
};

const Arena kArenas[] = {
    {"level 0-1", {{"coins and fruit", -59, 58}, {"hourglasses", -45, 44}}},
    {"level 0-2", {{"enemy balls", -60, 59}, {"hourglasses", -45, 44}}},
    {"level 0-3", {{"coins and monsters", -59, 58}, {"hourglasses", -45, 44}}},
};

constexpr float kProbe = 0.45f;   // about a coin's or a small monster's half width
constexpr float kDropFrom = 30;   // above the invincible monster's drop height of 20

TEST(EventArenasTest, EveryPlaceOfEverySquareLiesOnTheOpenFloor) {
    for (const Arena& arena : kArenas) {
        testsupport::HeadlessWorld hw;
        hw.load(arena.scene);
        int misses = 0;
        for (const Square& sq : arena.squares) {
            for (int x = sq.lowest; x <= sq.highest; ++x) {
                for (int z = sq.lowest; z <= sq.highest; ++z) {
                    // The first thing that stands still: the slime waiting on the meadow moves off.
                    RaycastHit hit;
                    bool met = false;
                    std::vector<RaycastHit> hits = Physics::sphereCastAll(
                        {float(x), kDropFrom, float(z)}, kProbe, Vec3::down(), kQueryInfinity, QueryTriggers::Ignore);
                    std::sort(hits.begin(), hits.end(),
                              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
                    for (const RaycastHit& h : hits) {
                        if (!h.rigidbody) {
                            hit = h, met = true;
                            break;
                        }
                    }
                    const GameObject* g = met ? hit.gameObject() : nullptr;
                    const bool onFloor = g && g->name == "Arena Floor" && std::abs(hit.point.y) < 0.01f;
                    if (!onFloor && ++misses <= 5) {
                        ADD_FAILURE() << arena.scene << ", " << sq.what << " at (" << x << ", " << z << "): meets "
                                      << (g ? g->name : std::string("nothing")) << " at height "
                                      << (met ? hit.point.y : 0.0f);
                    }
                }
            }
        }
        EXPECT_EQ(misses, 0) << arena.scene;
    }
}

}   // namespace
