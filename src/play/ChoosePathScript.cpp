/*
 * Settles a choice between three paths the first time something collides with this object. The pad
 * it sits on decides which path is kept; the other pads and their monsters are destroyed, the kept
 * path's monster is activated, and a firework is launched before the component removes itself.
 */
#include "play/ChoosePathScript.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include <array>

#include "platform/core/World.h"
#include "platform/fx/ParticleSystem.h"

using namespace platform;

namespace tollivex {

namespace {
// Where the firework goes, in world axes from the object named "Main Camera": just before its lens.
constexpr Vec3 kFireworkOffset{-0.03790186f, 0, 0.3515159f};
}   // namespace

void ChoosePathScript::declareFields(Fields<ChoosePathScript>& f) {
    f.field("path1", &ChoosePathScript::path1).field("path2", &ChoosePathScript::path2);
    f.field("path3", &ChoosePathScript::path3);
    f.field("monster1", &ChoosePathScript::monster1).field("monster2", &ChoosePathScript::monster2);
    f.field("monster3", &ChoosePathScript::monster3);
    f.field("firework", &ChoosePathScript::firework);
}

void ChoosePathScript::onCollisionEnter(const Collision&) {
    // Later contacts must not repeat the choice or launch a second firework.
    if (chosen_) return;
    chosen_ = true;

    const std::array<Handle<GameObject>, 3> pads{path1, path2, path3};
    const std::array<Handle<GameObject>, 3> guards{monster1, monster2, monster3};
    // A pad that is neither the first nor the second counts as the third.
    int mine = &gameObject() == path1.get() ? 0 : &gameObject() == path2.get() ? 1 : 2;
    // On path2, `mine` is 1: path1, path3, monster1 and monster3 are destroyed, and monster2 is
    // activated below. Unset or already destroyed entries are skipped.
    for (int i = 0; i < 3; ++i) {
        if (i == mine) continue;
        if (GameObject* pad = pads[i].get()) world().destroy(*pad);
        if (GameObject* guard = guards[i].get()) world().destroy(*guard);
    }
    if (GameObject* guard = guards[mine].get()) guard->setActive(true);

    launchFirework();
    world().destroy(*this);
}

void ChoosePathScript::launchFirework() {
    GameObject* camera = world().find("Main Camera");
    // The firework is optional: without a prefab or camera the path choice still stands.
    if (!firework || !camera) return;
    GameObject& copy = world().instantiate(*firework, camera->transform().position() + kFireworkOffset,
                                           camera->transform().rotation());
    // The search includes children, so the particle system need not sit on the prefab's root.
    if (auto* ps = copy.getComponentInChildren<ParticleSystem>()) ps->play();
}

}   // namespace tollivex
