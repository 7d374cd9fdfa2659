#include "ui/ClickSound.h"

#include "platform/core/World.h"

// Audio is built alongside; until its headers are in the tree the click stays silent.
#if __has_include("platform/audio/AudioSource.h")
#include "platform/audio/AudioSource.h"
#define TOLLIVEX_HAS_AUDIO 1
#endif

namespace tollivex {

void playClickSound(platform::World& world) {
#ifdef TOLLIVEX_HAS_AUDIO
    platform::GameObject* player = world.findWithTag("audioplayer");
    if (!player) return;
    if (auto* source = player->getComponent<platform::AudioSource>()) source->play();
#else
    (void)world;
#endif
}

} // namespace tollivex
