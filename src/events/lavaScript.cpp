#include "events/lavaScript.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

using namespace platform;

namespace tollivex {

void lavaScript::declareFields(Fields<lavaScript>&) {}

void lavaScript::onTriggerEnter(Collider& other) {
    GameObject& g = other.gameObject();
    if (g.isBeingDestroyed()) return;
    // The tower names its floor pieces and checkpoints "floor N" and its walls "towerwall N" (kept).
    if (g.name.find("floor") != std::string::npos) world().destroy(g);
}

}   // namespace tollivex
