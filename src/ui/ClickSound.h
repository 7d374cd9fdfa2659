// The menu click: the kept audio source tagged "audioplayer" that the main menu sets up.
#pragma once

namespace platform {
class World;
}

namespace tollivex {

/// Plays the click from the start. Before the main menu has created the source (the first scene, tests)
/// there is none and nothing plays.
void playClickSound(platform::World& world);

}   // namespace tollivex
