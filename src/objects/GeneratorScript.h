// Marks a gravity generator; it has no behaviour. The ball's touch (an object tagged "generator") switches
// the world's gravity: that is the contact rules' matter.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/FieldsFwd.h"

namespace tollivex {

class GeneratorScript : public platform::Behaviour {
public:
    static void declareFields(platform::Fields<GeneratorScript>&) {}
};

}   // namespace tollivex
