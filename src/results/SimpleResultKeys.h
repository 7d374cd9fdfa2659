// Sits on the simple result panel of a level and hands it the play's results: as the panel is first activated
// (before the panel's own start), the results the level wrote for the result screen are copied into the simple
// panel's lower-case keys, with the scene's own name as "levelname" so that trying again reloads this level.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/FieldsFwd.h"

namespace tollivex {

class SimpleResultKeys : public platform::Component {
public:
    static void declareFields(platform::Fields<SimpleResultKeys>& f);

    void awake() override;
};

}   // namespace tollivex
