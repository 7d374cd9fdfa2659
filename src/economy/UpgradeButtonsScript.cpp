// Index: tables · fields · screen start · clicks · saving
#include "economy/UpgradeButtonsScript.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include <algorithm>
#include <array>

#include "data/StorageHandler.h"
#include "economy/UpgradesComponent.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "ui/AlertDailogScript.h"
#include "ui/ClickSound.h"

namespace tollivex {

namespace {

using B = UpgradeButtonsScript;
using platform::Button;
using platform::Handle;

// Ties a choose button to the ball name that SetActiveBall() passes on and that start() looks up
// in ownBallList, so the spelling has to be the saved one.
struct ChooseRow {
    Handle<Button> B::*button;
    const char* ball;
};

// In the order the buttons are hidden; the white ball's stays always.
constexpr std::array<ChooseRow, 7> kChoose{{
    {&B::simpleWhiteBallBtn, "Simple White Ball"},
    {&B::redMetallicBallBtn, "Red Metallic Ball"},
    {&B::blueMatteBallBtn, "Blue Matte Ball"},
    {&B::GolfBallBtn, "Golf Ball"},
    {&B::ShinyBallBtn, "Shiny Ball"},
    {&B::WoodenBallBtn, "Wooden Ball"},
    {&B::BrickBallBtn, "Brick Ball"},
}};

struct UpgradeRow {
    Handle<Button> B::*button;
    const char* type;
};

// The type codes go unchanged to BallProperties::upgrade(), so they must stay the ones it knows.
// The ultimate power is bound like the five statistics.
constexpr std::array<UpgradeRow, 6> kUpgrades{{
    {&B::speedUpgBtn, "speed"},
    {&B::jumpUpgBtn, "jump"},
    {&B::enduranceUpgBtn, "endurance"},
    {&B::rushpowerUpgBtn, "rushpower"},
    {&B::rushdurationUpgBtn, "rushduration"},
    {&B::ultimateBtn, "ultimate"},
}};

}   // namespace

// ============================================================================================= fields =====

void UpgradeButtonsScript::declareFields(platform::Fields<UpgradeButtonsScript>& f) {
    f.field("simpleWhiteBallBtn", &B::simpleWhiteBallBtn).field("redMetallicBallBtn", &B::redMetallicBallBtn);
    f.field("blueMatteBallBtn", &B::blueMatteBallBtn).field("GolfBallBtn", &B::GolfBallBtn);
    f.field("ShinyBallBtn", &B::ShinyBallBtn).field("WoodenBallBtn", &B::WoodenBallBtn);
    f.field("BrickBallBtn", &B::BrickBallBtn);
    f.field("speedUpgBtn", &B::speedUpgBtn).field("jumpUpgBtn", &B::jumpUpgBtn);
    f.field("enduranceUpgBtn", &B::enduranceUpgBtn).field("rushpowerUpgBtn", &B::rushpowerUpgBtn);
    f.field("rushdurationUpgBtn", &B::rushdurationUpgBtn);
    f.field("activeBtn", &B::activeBtn).field("mainmenuBtn", &B::mainmenuBtn).field("ultimateBtn", &B::ultimateBtn);
    f.field("totalcoinTxt", &B::totalcoinTxt).field("totaldiamondTxt", &B::totaldiamondTxt);
}

// ======================================================================================= screen start =====

void UpgradeButtonsScript::start() {
    // 1. The account and its totals.
    if (auto account = StorageHandler::LoadData<PlayerAccount>(SaveKind::Painfo)) {
        pa = std::move(*account);
        accountLoaded_ = true;
    } else {
        // The buttons are still bound after this, but UpgradeSelectedProperty() and activeIt()
        // return early and saveData() stores nothing while accountLoaded_ is false.
        platform::Log::error("upgrades: no account in \"Painfo\"; nothing can be changed");
    }
    showTotals();
    // 2. The clicks.
    Handle<B> self(this);
    auto bind = [this](const Handle<Button>& b, std::function<void()> f) {
        if (Button* button = b.get()) button->onClick.addListener(*this, std::move(f));
    };
    bind(mainmenuBtn, [self] {
        if (self) self->gotoMainMenu();
    });
    bind(activeBtn, [self] {
        if (self) self->activeIt();
    });
    for (const ChooseRow& row : kChoose)
        bind(this->*row.button, [self, ball = std::string(row.ball)] {
            if (self) self->SetActiveBall(ball);
        });
    for (const UpgradeRow& row : kUpgrades)
        bind(this->*row.button, [self, type = std::string(row.type)] {
            if (self) self->UpgradeSelectedProperty(type);
        });
    // 3. Only the owned balls can be chosen.
    for (const ChooseRow& row : kChoose) {
        // The white ball's button is left alone without asking ownBallList, so that choice remains
        // even when the list is empty.
        if (row.button == &B::simpleWhiteBallBtn) continue;
        const bool owned = std::find(pa.ownBallList.begin(), pa.ownBallList.end(), row.ball) != pa.ownBallList.end();
        if (Button* button = (this->*row.button).get(); button && !owned) button->gameObject().setActive(false);
    }
}

// Null when no UpgradesComponent is found, so each caller tests the result. The view holds the
// ball list and its own copy of the account, which this class keeps in step with pa.
UpgradesComponent* UpgradeButtonsScript::view() const { return getComponent<UpgradesComponent>(); }

// ============================================================================================= clicks =====

void UpgradeButtonsScript::SetActiveBall(const std::string& changedBall) {
    // Only the view changes here: pa.activePlayerBall is untouched until activeIt(), and
    // saveData() writes the account as it was.
    playClickSound(world());
    if (UpgradesComponent* v = view()) v->ChangeIt(changedBall);
    saveData();
}

void UpgradeButtonsScript::UpgradeSelectedProperty(const std::string& type) {
    if (platform::GameObject* events = world().find("EventSystem"))
        if (auto* sound = events->getComponent<platform::AudioSource>()) sound->play();
    UpgradesComponent* v = view();
    BallProperties* ball = v ? v->getCurrentActiveBall() : nullptr;
    // While a save is under way a further upgrade is ignored, because a failed save restores the
    // snapshots of its own click and would undo the later one too.
    if (!ball || !accountLoaded_ || saving_) return;

    // Both copies are needed for taking back: upgrade() can change the record in place, and it
    // returns the account to use from now on.
    const BallProperties ballBefore = *ball;
    const PlayerAccount before = pa;
    pa = ball->upgrade(type, pa, [this](std::string_view refusal) {
        if (AlertDailogScript::isOpen(world())) return;
        if (auto* dialog = AlertDailogScript::on(world())) dialog->openDialog("info", "Failed", std::string(refusal));
    });
    v->setVisualContent();
    // A purchase is recognised by a changed total, not by a result code: 500 coins turned into 300
    // count as paid, while 500 before and after mean nothing was bought and the account alone is
    // saved.
    const bool paid = pa.totalCoinCount != before.totalCoinCount || pa.totalDiamondCount != before.totalDiamondCount;
    if (!paid) {
        saveData();
        return;
    }
    // With no list that can be stored, the level could not be saved with its price, so both are
    // put back in memory and no save is started.
    if (!v->hasBallList()) {
        *ball = ballBefore;
        pa = before;
        v->setVisualContent();
        showTotals();
        tellSaveFailed();
        return;
    }
    // The bought level and its price as one change: never paid without the level, or the other way round.
    const std::size_t index = static_cast<std::size_t>(ball - v->BallList.data());
    // The record is remembered by its index, for example 2 for the third ball, and not by pointer,
    // because the callback looks the view up again and checks the index against the list it finds.
    saveData(
        [this, index, ballBefore, before](bool saved) {
            if (saved) return;
            // Taken back: the ball as it was, the account as it is still stored.
            UpgradesComponent* view = this->view();
            if (view && index < view->BallList.size()) view->BallList[index] = ballBefore;
            pa = before;
            if (view) {
                view->pa = pa;
                view->setVisualContent();
            }
            showTotals();
            tellSaveFailed();
        },
        true);
}

void UpgradeButtonsScript::activeIt() {
    playClickSound(world());
    UpgradesComponent* v = view();
    if (!v || !accountLoaded_ || saving_) return;
    const PlayerAccount before = pa;
    // ActiveIt() gets a copy and returns it changed; it also shows the button as selected at once,
    // ahead of the save.
    pa = v->ActiveIt(pa);
    saveData([this, before](bool saved) {
        if (saved) return;
        pa = before;
        if (UpgradesComponent* view = this->view()) {
            // Has to precede ChangeIt(), which compares the viewed name with view->pa to choose
            // the button's look.
            view->pa = pa;
            if (BallProperties* ball = view->getCurrentActiveBall())
                view->ChangeIt(ball->name);   // "Select Ball" again
        }
        tellSaveFailed();
    });
}

void UpgradeButtonsScript::gotoMainMenu() {
    playClickSound(world());
    world().loadScene("mainpage");
}

void UpgradeButtonsScript::gotoLevelsMenu() {
    playClickSound(world());
    world().loadScene("mainpage");
}

// ============================================================================================= saving =====

void UpgradeButtonsScript::saveData(std::function<void(bool saved)> then, bool withBalls) {
    showTotals();
    if (!accountLoaded_) {
        if (then) then(false);
        return;
    }
    SaveChange change;
    UpgradesComponent* v = view();
    // Ball list and account go into one SaveChange, so their outcome comes back as one saved flag.
    // Without a view only the account is added.
    if (withBalls && v) change.add(v->BallList);
    change.add(pa);
    saving_ = true;
    StorageHandler::Save(std::move(change), *this, [this, then = std::move(then)](bool saved) {
        saving_ = false;
        if (!saved) platform::Log::error("upgrades: the account could not be saved");
        // Done before then is called, so a callback finds the view up to date. After a failure the
        // view keeps its old account.
        if (UpgradesComponent* view = this->view(); view && saved) view->pa = pa;   // as stored now
        if (then) then(saved);
    });
}

void UpgradeButtonsScript::showTotals() {
    if (platform::Text* t = totalcoinTxt.get()) t->text = std::to_string(pa.totalCoinCount);
    if (platform::Text* t = totaldiamondTxt.get()) t->text = std::to_string(pa.totalDiamondCount);
}

void UpgradeButtonsScript::tellSaveFailed() {
    // A message is dropped while another dialog is open.
    if (AlertDailogScript::isOpen(world())) return;
    if (auto* dialog = AlertDailogScript::on(world()))
        dialog->openDialog("info", "Failed", "Your change could not be saved, so nothing was taken. Please try again.");
}

}   // namespace tollivex
