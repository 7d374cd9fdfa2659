// The shop's picture of the active ball: ballInfoBtn's image shows it (and the screen's showcase, when there
// is one, turns its model).
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/FieldsFwd.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Sprite.h"

namespace tollivex {

class ShopLogicComponent : public platform::Component {
public:
    platform::Handle<platform::Button> ballInfoBtn;
    std::vector<std::shared_ptr<platform::Sprite>> ballSprites;   // by ball index (BallKinds.h)

    static void declareFields(platform::Fields<ShopLogicComponent>& f);

    /// Shows the named ball (exact name); an unknown or empty name changes nothing.
    void setInfoBall(std::string_view ballname);

    void start() override;
};

}   // namespace tollivex
