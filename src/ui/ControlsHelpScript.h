// The keys' help over a level: shown at the start of the first level played, then never again.
//
// On the help panel of the in-level canvas. It is a desktop window's hint: a run without a window (tests,
// automation scripts) hides the panel and leaves "controlsHelpShown" alone, so the first level a person plays
// in the window still shows it. In the window, at start, when "controlsHelpShown" is not 1, the panel shows and
// the key is written at once (a level left early still counts as shown); otherwise the panel hides. The panel
// lets fingers through to the level except on its button; the button (or `seconds` of real time, so a
// tutorial's slowed clock does not hold it) puts it away. It names the keys; it is no dialog, so it never
// keeps a level's own dialogs from opening.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/FieldsFwd.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/widgets/Button.h"

namespace tollivex {

class ControlsHelpScript : public platform::Behaviour {
public:
    platform::Handle<platform::Button> closeBtn;
    float seconds = 12;

    static void declareFields(platform::Fields<ControlsHelpScript>& f);
    void start() override;

private:
    platform::Routine putAwayLater();
};

}   // namespace tollivex
