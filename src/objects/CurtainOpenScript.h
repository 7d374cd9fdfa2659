// The curtain of the first scene: clears, holds, closes again, then opens the main menu.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/FieldsFwd.h"
#include "platform/core/Routine.h"
#include "platform/widgets/Image.h"

namespace tollivex {

class CurtainOpenScript : public platform::Behaviour {
public:
    /// The full-screen image; its alpha is the curtain's opacity and should start at 1.
    platform::Handle<platform::Image> curtain;
    platform::RoutineHandle curtainCoroutine;

    static void declareFields(platform::Fields<CurtainOpenScript>& f);

    /// Starts the sequence: 0.5 s, fade to clear in steps of 0.03 every 0.02 s, 2 s clear, fade back in the
    /// same steps, then the scene "mainpage" loads.
    void start() override;

private:
    platform::Routine openCurtain();
};

}   // namespace tollivex
