/*
 * Turns a click into a scene load chosen by the tag of the pressed element, or of this object when
 * the event names none.
 */
#include "ui/MainMenuClicker.h"

#include "platform/core/World.h"

namespace tollivex {

void MainMenuClicker::onPointerClick(const platform::PointerEvent& event) {
    platform::GameObject* pressed = event.pressed ? event.pressed.get() : &gameObject();
    if (pressed->tag == "shop") world().loadScene("shop");
    else if (pressed->tag == "mainmenu") world().loadScene("mainpage");
}

}   // namespace tollivex
