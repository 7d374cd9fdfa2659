/*
 * Looks up the object tagged "audioplayer" on every call and plays its AudioSource, staying silent
 * when either is missing.
 */
#include "ui/ClickSound.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"

namespace tollivex {

void playClickSound(platform::World& world) {
    platform::GameObject* player = world.findWithTag("audioplayer");
    if (!player) return;
    if (auto* source = player->getComponent<platform::AudioSource>()) source->play();
}

}   // namespace tollivex
