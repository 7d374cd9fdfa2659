// A short line across the screen for a button whose screen is not made yet ("Coming soon!").
//
// ScreenNotices watches the world's scene loads: when a button asks for a scene that the game does not have,
// it places the "screenNotice" template (a canvas over every screen with one text) and the notice's
// ScreenNoticeScript fades it out and removes it after `seconds` of real time, so a paused level shows it too.
// A second such press while one is up starts the notice again instead of stacking a second one.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/FieldsFwd.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/World.h"
#include "platform/widgets/Text.h"

namespace tollivex {

class ScreenNoticeScript : public platform::Behaviour {
public:
    platform::Handle<platform::Text> message;
    float seconds = 2.5f;   // shown at full strength, real time; then a fade of a quarter second

    static void declareFields(platform::Fields<ScreenNoticeScript>& f);
    void start() override;

private:
    platform::Routine fadeAway();
};

class ScreenNotices final : public platform::WorldSystem {
public:
    static constexpr std::string_view kTemplate = "screenNotice";
    static constexpr std::string_view kText = "Coming soon! This part of the world is still being built.";

    void sceneMissing(platform::World& world, std::string_view sceneName) override;
};

}   // namespace tollivex
