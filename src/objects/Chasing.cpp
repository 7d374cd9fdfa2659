#include "objects/Chasing.h"

#include <cmath>

#include "platform/core/World.h"

namespace tollivex::chasing {

using namespace platform;

namespace {
constexpr float kSearchInterval = 0.2f;
constexpr float kSpeedUpInterval = 5.0f;
constexpr float kStillDistance = 0.2f;
}   // namespace

Routine searchForPlayer(Handle<GameObject>& target) {
    while (true) {
        if (target) co_return;
        // The ball may not exist yet: the level controller creates it at its own start.
        if (World* world = World::current()) target = world->find("Player");
        co_await wait(kSearchInterval);
    }
}

Routine speedUp(float& speed, float rate) {
    while (true) {
        speed += rate;
        co_await wait(kSpeedUpInterval);
    }
}

float chaseDistance(const Transform& enemy, const Transform& target) {
    Vec3 a = enemy.position(), b = target.position();
    return Vec3::distance(a, b) - std::fabs(a.y - b.y);
}

void stepTowards(Transform& enemy, const Transform& target, float distance, float speed, float dt, float& vertical) {
    Vec3 to = target.position() - enemy.position();
    // Facing the target with the tilt taken out is a turn about the vertical axis to the target's bearing;
    // straight above or below there is no bearing and the heading stays.
    if (std::fabs(to.x) > 1e-6f || std::fabs(to.z) > 1e-6f) {
        enemy.setRotation(Quat::lookRotation(Vec3{to.x, 0, to.z}));
    }
    vertical = distance > kStillDistance ? 1.0f : 0.0f;
    enemy.translate(Vec3::forward() * (vertical * speed * dt), Space::Self);
}

}   // namespace tollivex::chasing
