// The game's sounds, each made by one function; the table lists them by the name the game plays them by.
#pragma once

#include <string_view>

#include "Dsp.h"

namespace synth {

struct SoundRecipe {
    std::string_view name;   // content/sounds/<name>.ogg
    Buffer (*make)();
};

/// Every sound of the game: the pickup and hazard effects, the two level jingles, the menu click and the
/// music loops (the menus, the Valley, the bonus level, three of the events, the Dungeon, Space, the two racing
/// events).
const SoundRecipe* soundRecipes(std::size_t& count);

Buffer makeMenuMusic();
Buffer makeGameMusic();
Buffer makeBonusMusic();
Buffer makeEventMusic();   // Run and Collect, Survival and Monster Hunt
// The Dungeon (DungeonSounds.cpp): its music loop, and the coin and checkpoint its levels play instead.
Buffer makeDungeonMusic();
Buffer makeDungeonCoin();
Buffer makeDungeonCheckpoint();

// Space (SpaceSounds.cpp): its music loop and the effects its levels play in place of the Valley's.
Buffer makeSpaceMusic();
Buffer makeSpaceCoin();
Buffer makeSpaceCheckpoint();
Buffer makeSpaceLaser();
Buffer makeSpaceHit();

// The two racing events (Music.cpp): the corridors against the clock, the tower over the lava.
Buffer makeTimeMusic();
Buffer makeTowerMusic();

}   // namespace synth
