/*
 * Reads the saved account once at start and switches on the display model of each listed ball the
 * account owns. It only activates, so the model of a ball not owned keeps the state the scene gave
 * it.
 */
#include "ui/MainMenuBallSetter.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include <algorithm>

#include "data/PlayerAccount.h"
#include "data/StorageHandler.h"

namespace tollivex {

void MainMenuBallSetter::declareFields(platform::Fields<MainMenuBallSetter>& f) {
    f.field("simplewhite", &MainMenuBallSetter::simplewhite).field("redmetallic", &MainMenuBallSetter::redmetallic);
    f.field("bluematte", &MainMenuBallSetter::bluematte).field("golfball", &MainMenuBallSetter::golfball);
    f.field("shinyball", &MainMenuBallSetter::shinyball).field("woodenball", &MainMenuBallSetter::woodenball);
    f.field("brickball", &MainMenuBallSetter::brickball);
}

void MainMenuBallSetter::start() {
    auto account = StorageHandler::LoadData<PlayerAccount>(SaveKind::Painfo);
    if (!account) return;
    // Each name has to match an entry of ownBallList exactly, or its model stays as it is. The
    // rows point at the component's own handles, and a handle the scene left empty is skipped in
    // the loop.
    const std::pair<const char*, platform::Handle<platform::GameObject>*> displays[] = {
        {"Red Metallic Ball", &redmetallic}, {"Blue Matte Ball", &bluematte}, {"Golf Ball", &golfball},
        {"Shiny Ball", &shinyball},          {"Wooden Ball", &woodenball},    {"Brick Ball", &brickball},
    };
    const auto& owned = account->ownBallList;
    for (const auto& [name, display] : displays) {
        if (*display && std::find(owned.begin(), owned.end(), name) != owned.end()) (*display)->setActive(true);
    }
}

}   // namespace tollivex
