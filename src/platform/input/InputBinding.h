// Marks a widget as the target of a keyboard or gamepad control.
//
// Scenes and templates put one on the movement joystick ("move"), the camera joystick ("look"), the jump and
// rush buttons ("jump", "rush"), on the widget that Esc should press ("back": a level's pause button, a
// screen's back button, a dialog's No or its only button) and on the one that Return answers with ("confirm": a
// dialog's Yes or its only button; Space presses it too while one is on screen). Keys and sticks then press these widgets with a finger of their own, exactly where a
// thumb would, so whatever covers a widget (a dialog, the pause panel) also stops its key.
//
//   {"type": "InputBinding", "fields": {"role": "jump"}}
#pragma once

#include <utility>

#include "platform/core/Component.h"
#include "platform/core/FieldsFwd.h"
#include "platform/widgets/EnumNames.h"

namespace platform {

enum class InputRole { Move, Look, Jump, Rush, Back, Confirm };

template <>
struct EnumNames<InputRole> {
    static constexpr std::pair<InputRole, const char*> kNames[] = {
        {InputRole::Move, "move"}, {InputRole::Look, "look"}, {InputRole::Jump, "jump"},
        {InputRole::Rush, "rush"}, {InputRole::Back, "back"}, {InputRole::Confirm, "confirm"}};
};

class InputBinding : public Component {
public:
    InputRole role = InputRole::Jump;

    static void declareFields(Fields<InputBinding>& f);
};

/// Registers InputBinding with the content loader.
void registerInputComponents();

}   // namespace platform
