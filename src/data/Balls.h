// The seven ball templates, one per ball kind. Filled in the level scene from the level controller's ball
// templates; never written to the save store.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace tollivex {

struct Balls {
    platform::Handle<platform::GameObject> simpleWhiteBall;
    platform::Handle<platform::GameObject> redMetallicBall;
    platform::Handle<platform::GameObject> blueMatteBall;
    platform::Handle<platform::GameObject> golfBall;
    platform::Handle<platform::GameObject> shinyBall;
    platform::Handle<platform::GameObject> woodenBall;
    platform::Handle<platform::GameObject> brickBall;
};

}   // namespace tollivex
