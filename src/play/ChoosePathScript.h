// A pad of a three-way fork: the first body to touch it chooses its path for good. The other two pads and
// their guards go, this path's guard wakes, a firework goes off before the camera, and the pad forgets it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/FieldsFwd.h"

namespace tollivex {

class ChoosePathScript : public platform::Component {
public:
    platform::Handle<platform::GameObject> path1, path2, path3;            // the three pads of one fork
    platform::Handle<platform::GameObject> monster1, monster2, monster3;   // each path's guard, inactive
    platform::Handle<platform::GameObject> firework;                       // particle-system template

    static void declareFields(platform::Fields<ChoosePathScript>& f);

    void onCollisionEnter(const platform::Collision& collision) override;

private:
    void launchFirework();
    bool chosen_ = false;   // the component goes at the end of the frame; one choice until then
};

}   // namespace tollivex
