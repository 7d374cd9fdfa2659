// The tower's lava: every floor piece or checkpoint floor that enters it (an object whose name holds "floor")
// is destroyed. Walls and everything else pass through; the scene decides how the lava harms the ball.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/FieldsFwd.h"

namespace tollivex {

class lavaScript : public platform::Component {
public:
    static void declareFields(platform::Fields<lavaScript>& f);

    void onTriggerEnter(platform::Collider& other) override;
};

}   // namespace tollivex
