// A menu decoration: a text or a picture that fades in after a delay and, when two-way, out again.
//
// It acts once, at its start; the scene sets the widgets, the durations and whether it fades out. The fades run
// on game time in steps of 0.05 in alpha every 0.05 seconds: twenty steps, about a second each way.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/FieldsFwd.h"
#include "platform/core/Routine.h"
#include "platform/widgets/Graphic.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"

namespace tollivex {

class OnOffTextScript : public platform::Behaviour {
public:
    platform::RoutineHandle lightTextCoroutine, lightImageCoroutine;
    platform::Handle<platform::Text> lightedText;     // none: no text fades
    platform::Handle<platform::Image> lightedImage;   // none: no picture fades
    bool isTwoWay = false;                            // fades out again after lightDuration
    float lightDuration = 1;                          // seconds fully shown before the fade-out
    float delayDuration = 1;                          // seconds before the fade-in

    static void declareFields(platform::Fields<OnOffTextScript>& f);

    void start() override;

private:
    platform::Routine light(platform::Handle<platform::Graphic> widget);
};

}   // namespace tollivex
