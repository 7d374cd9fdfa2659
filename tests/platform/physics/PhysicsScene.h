// Small physics scenes built in code, stepped one fixed step (0.02 s) at a time through the whole frame.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "support/HeadlessWorld.h"

namespace physicstest {

using namespace platform;

/// Writes every contact and trigger call it receives as "<call> <other object>/<touched collider's object>".
class ContactLog : public Component {
public:
    std::vector<std::string> log;
    std::vector<ContactPoint> firstContacts;
    Vec3 enterRelativeVelocity;

    void onTriggerEnter(Collider& other) override { note("triggerEnter", other); }
    void onTriggerStay(Collider& other) override { note("triggerStay", other); }
    void onTriggerExit(Collider& other) override { note("triggerExit", other); }
    void onCollisionEnter(const Collision& c) override {
        note("collisionEnter", c);
        firstContacts.assign(c.contacts.begin(), c.contacts.end());
        enterRelativeVelocity = c.relativeVelocity;
    }
    void onCollisionStay(const Collision& c) override { note("collisionStay", c); }
    void onCollisionExit(const Collision& c) override { note("collisionExit", c); }
    void onParticleCollision(GameObject& emitter) override { log.push_back("particle " + emitter.name); }

    /// How many entries start with `call`.
    int count(const std::string& call) const {
        int n = 0;
        for (const auto& l : log) n += l.rfind(call + " ", 0) == 0;
        return n;
    }
    /// The log with each run of equal entries folded into one ("triggerStay zone" x 12 -> one line).
    std::vector<std::string> folded() const {
        std::vector<std::string> out;
        for (const auto& l : log) {
            if (out.empty() || out.back() != l) out.push_back(l);
        }
        return out;
    }

private:
    void note(const char* call, Collider& other) { log.push_back(std::string(call) + " " + other.gameObject().name); }
    void note(const char* call, const Collision& c) {
        log.push_back(std::string(call) + " " + c.gameObject().name + "/" + c.collider().gameObject().name);
    }
};

/// Pushes its body with a continuous force every physics step.
class Pusher : public Component {
public:
    Vec3 force;
    ForceMode mode = ForceMode::Force;
    void fixedUpdate() override { getComponent<Rigidbody>()->addForce(force, mode); }
};

/// Moves its object by `velocity` every physics step, the way the game's moving platforms do.
class Mover : public Component {
public:
    Vec3 velocity;
    void fixedUpdate() override { transform().setPosition(transform().position() + velocity * Time::deltaTime()); }
};

class PhysicsScene : public ::testing::Test {
protected:
    testsupport::HeadlessWorld game;
    World& world = game.world();

    /// Frames of exactly one fixed step each.
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step(0.02f);
    }

    GameObject& ball(const std::string& name, Vec3 at, float radius = 0.5f, Transform* parent = nullptr) {
        GameObject& g = world.createObject(name, parent);
        g.transform().setPosition(at);
        g.addComponent<Rigidbody>();
        g.addComponent<SphereCollider>().radius = radius;
        return g;
    }

    GameObject& box(const std::string& name, Vec3 at, Vec3 size, bool trigger = false, Transform* parent = nullptr) {
        GameObject& g = world.createObject(name, parent);
        g.transform().setPosition(at);
        auto& c = g.addComponent<BoxCollider>();
        c.size = size;
        c.isTrigger = trigger;
        return g;
    }

    /// A 40 x 40 floor whose top is at y = 0.
    GameObject& floor() { return box("Floor", {0, -0.5f, 0}, {40, 1, 40}); }

    static Rigidbody& body(GameObject& g) { return *g.getComponent<Rigidbody>(); }
};

inline void expectNear(Vec3 a, Vec3 b, float eps, const std::string& what = "") {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

}   // namespace physicstest
