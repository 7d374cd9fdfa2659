/*
 * On start it reads the saved account and shows its active ball through setInfoBall(), which looks
 * up the ball's index once and updates both the info button's image and the world's showcase.
 */
#include "economy/ShopLogicComponent.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include "data/StorageHandler.h"
#include "economy/BallKinds.h"
#include "economy/BallShowcase.h"
#include "platform/widgets/Image.h"

namespace tollivex {

void ShopLogicComponent::declareFields(platform::Fields<ShopLogicComponent>& f) {
    f.field("ballInfoBtn", &ShopLogicComponent::ballInfoBtn).field("ballSprites", &ShopLogicComponent::ballSprites);
}

void ShopLogicComponent::start() {
    if (auto account = StorageHandler::LoadData<PlayerAccount>(SaveKind::Painfo))
        setInfoBall(account->activePlayerBall);
}

void ShopLogicComponent::setInfoBall(std::string_view ballname) {
    const int index = ballIndexOf(ballname);
    if (index < 0) return;
    if (platform::Button* button = ballInfoBtn.get()) {
        auto* image = button->getComponent<platform::Image>();
        // A short sprite list or an empty slot leaves the old picture standing, while the showcase
        // below still changes.
        if (image && index < static_cast<int>(ballSprites.size()) && ballSprites[index])
            image->sprite = ballSprites[index];
    }
    if (BallShowcase* showcase = BallShowcase::of(world())) showcase->show(ballname);
}

}   // namespace tollivex
