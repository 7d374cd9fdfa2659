// The in-play notice line ("Hurt!", "Extra Life", "Time's Up.."): fades in, holds, fades out.
//
// Lives on the object tagged "GameController" of level and event scenes. The newest notice always wins: a
// call cuts off the running fade and starts again from transparent.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/FieldsFwd.h"
#include "platform/core/Routine.h"
#include "platform/widgets/Text.h"

namespace tollivex {

class FadingTextScript : public platform::Behaviour {
public:
    platform::Handle<platform::Text> fadedText;
    platform::RoutineHandle fadeCoroutine;   // the running fade, if any

    static void declareFields(platform::Fields<FadingTextScript>& f);

    /// Shows `textStr` in `textColor`'s hue (its alpha is ignored): about 0.5 s of fade-in, `timeout`
    /// seconds at full strength, about 0.5 s of fade-out, all on game time (a paused game holds the notice).
    void showFadingText(const std::string& textStr, float timeout, platform::Color textColor);

    void start() override;

private:
    platform::Routine fade(std::string textStr, float timeout, platform::Color textColor);
};

}   // namespace tollivex
