// The ball's appear, disappear and dissolve effect: a timer mapped through `fadeIn` into the material's
// "_cutoff", with a particle system playing alongside.
//
// appear (at start and at resurrection) puts `spawnMaterial` on the ball and runs the timer up; disappear (into
// the success portal) runs it down with the current material and then hides the mesh; dissolve (at death) puts
// `deadMaterial` on and runs it up twice as fast. The three share `timer`, and none stops another: a later call
// simply runs alongside. Calls return at once; the effect runs over the following frames on scaled game time.
//
// The ball's first child (or its descendants) holds the respawn particles, its second child the dissolve
// particles; the renderer is the ball's own MeshRenderer (or the first one below it).
#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/FieldsFwd.h"
#include "platform/core/Routine.h"
#include "platform/fx/AnimationCurve.h"
#include "platform/fx/Material.h"

namespace platform {
class ParticleSystem;
class MeshRenderer;
}   // namespace platform

namespace tollivex {

class SpawnEffect : public platform::Component {
public:
    static constexpr const char* kCutoffProperty = "_cutoff";
    static constexpr float kTimerEnd = 3;   // appear and dissolve run until the timer reaches this

    /// Seconds of timer over which `fadeIn` runs from its start to its end; also the respawn particles' duration.
    float spawnEffectTime = 2;
    platform::AnimationCurve fadeIn;
    platform::Handle<platform::ParticleSystem> psRespawn;
    platform::Handle<platform::ParticleSystem> psdissolve;
    float timer = 0;
    platform::Handle<platform::MeshRenderer> _renderer;
    int shaderProperty = 0;
    platform::RoutineHandle appearCoroutine, disappearCoroutine, dissolveCoroutine;
    std::shared_ptr<platform::Material> spawnMaterial;
    std::shared_ptr<platform::Material> deadMaterial;

    static void declareFields(platform::Fields<SpawnEffect>& f);

    void appear();
    void disappear();
    void dissolve();

    void start() override;

private:
    enum class Direction { Up, Down };
    platform::Routine animate(Direction direction, float rate, bool hideAtEnd);
    void writeCutoff();
    void findParts();
};

}   // namespace tollivex
