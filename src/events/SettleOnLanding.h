// A pickup dropped from above (the bonus level's shower): it falls as a body on a small solid foot, and once it
// has come to rest the body and the foot go, so that it lies where it landed as a plain trigger. A landed body
// would go on costing the physics every step for as long as the level lasts, and the shower drops thousands.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/FieldsFwd.h"

namespace tollivex {

class SettleOnLanding : public platform::Component {
public:
    float stillBelow = 0.05f;   // m/s: slower than this counts as still
    float restSeconds = 0.5f;   // still for this long counts as landed
    float stillFor = 0;         // seconds it has been still so far

    static void declareFields(platform::Fields<SettleOnLanding>& f);

    void fixedUpdate() override;

private:
    void settle();
};

}   // namespace tollivex
