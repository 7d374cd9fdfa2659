// A 3D picture of one ball on the shop and upgrade screens: the seven ball models under this object, one shown
// at a time, turning slowly about the vertical axis.
//
// The screens tell it which ball to show (ShopLogicComponent::setInfoBall, UpgradesComponent::setVisualContent);
// it is optional, and a screen without one shows only its flat picture.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/FieldsFwd.h"

namespace tollivex {

class BallShowcase : public platform::Behaviour {
public:
    std::vector<platform::Handle<platform::GameObject>> balls;   // the models, by ball index (BallKinds.h)
    float turnSpeed = 20;                                        // degrees per second of game time

    static void declareFields(platform::Fields<BallShowcase>& f);
    /// The showcase of the loaded scene, or nullptr.
    static BallShowcase* of(platform::World& world);

    /// Shows the model of the named ball and hides the others; an unknown name changes nothing.
    void show(std::string_view ballname);

    void update() override;
};

}   // namespace tollivex
