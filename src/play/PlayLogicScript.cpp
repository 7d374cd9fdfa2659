// Index: field declarations · scene set-up (awake, start) · the ball · items · resurrection · star bursts ·
// tutorials · leaving the scene.
#include "play/PlayLogicScript.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include <array>

#include "data/LevelName.h"
#include "data/StorageHandler.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/fx/Renderer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "play/BallsField.h"
#include "play/CircleHealthbar.h"
#include "play/GameController.h"
#include "objects/SimpleAIComponent.h"
#include "play/PlayerActionScript.h"
#include "play/PlayerEventActionScript.h"
#include "events/MonsterHuntScript.h"
#include "events/RunAndCollectScript.h"
#include "events/SurvivalGameScript.h"
#include "events/TowerClimbScript.h"
#include "play/SpawnEffect.h"
#include "play/StaminabarComponent.h"
#include "play/ThirdPersonOrbitCamBasic.h"
#include "play/TimeCounterComponent.h"
#include "play/ballMovement.h"
#include "ui/AlertDailogScript.h"
#include "ui/ClickSound.h"
#include "ui/FadingTextScript.h"
#include "data/SettingsKeys.h"

using namespace platform;

namespace tollivex {

namespace {

constexpr Color kGreen{0, 1, 0, 1};
constexpr float kNoticeSeconds = 2;
// Tower Climb's floors stand 5 m apart. With the ball's drag a jump of the white ball's own 5.1 plus 6.5 peaks
// at 4.9 m and no floor could be reached; plus 9 it peaks at 6.8 m, the height that 6.5 would give without
// drag, and leaves room for a running jump from a sinking floor to the next.
constexpr float kTowerJumpBonus = 9;

// ============================================================================================ tables =====

enum class ItemEffect { Heal, Time, FullTime, CoinDoubling, Resurrection };

// One usable item. The member pointers name a count in the account and a text on this component,
// so start and useItem treat all items with the same code. A new item needs a row here, a row in
// kItemButtons if it has a button, and a line in onDestroy so that its count is saved.
struct ItemRow {
    std::string_view code;
    int PlayerAccount::*count;
    Handle<Text> PlayLogicScript::*countText;   // nullptr: no count shown
    ItemEffect effect;
    float amount;         // health points or seconds
    const char* notice;   // nullptr: no notice
};

// Codes must be unique, because useItem keeps the last row that matches. An amount of 0 means that
// the effect doesn't read the amount.
constexpr std::array<ItemRow, 8> kItems{{
    {"sf", &PlayerAccount::smallHealFruitCount, &PlayLogicScript::smallFruitCountText, ItemEffect::Heal, 25,
     "25 Health Restored"},
    {"bf", &PlayerAccount::bigHealFruitCount, &PlayLogicScript::bigFruitCountText, ItemEffect::Heal, 100,
     "100 Health Restored"},
    {"ff", &PlayerAccount::freshHealFruitCount, &PlayLogicScript::freshFruitCountText, ItemEffect::Heal, 300,
     "300 Health Restored"},
    {"st", &PlayerAccount::portableSmallHourglassCount, &PlayLogicScript::smallTimeCountText, ItemEffect::Time, 10,
     "10 Seconds Recovered"},
    {"bt", &PlayerAccount::portableBigHourglassCount, &PlayLogicScript::bigTimeCountText, ItemEffect::Time, 25,
     "25 Seconds Recovered"},
    {"nt", &PlayerAccount::portableNewHourglassCount, &PlayLogicScript::newTimeCountText, ItemEffect::FullTime, 0,
     "All Time Recovered"},
    {"ca", &PlayerAccount::coinAttractorFruitCount, &PlayLogicScript::coinAttractorFruitCountText,
     ItemEffect::CoinDoubling, 0, "x2 Coin Activated"},
    {"rf", &PlayerAccount::resurrectionFruitCount, nullptr, ItemEffect::Resurrection, 0, nullptr},
}};

struct ItemButton {
    Handle<Button> PlayLogicScript::*button;
    std::string_view code;
};

// "rf" has no button: that fruit is spent only through resurrectBall. The array size must equal
// the number of rows, since a missing row would hold a null member pointer that connectButtons
// dereferences.
constexpr std::array<ItemButton, 7> kItemButtons{{
    {&PlayLogicScript::smallTimeBtn, "st"},
    {&PlayLogicScript::bigTimeBtn, "bt"},
    {&PlayLogicScript::newTimeBtn, "nt"},
    {&PlayLogicScript::smallFruitBtn, "sf"},
    {&PlayLogicScript::bigFruitBtn, "bf"},
    {&PlayLogicScript::freshFruitBtn, "ff"},
    {&PlayLogicScript::coinAttractorFruitBtn, "ca"},
}};

struct BallKind {
    std::string_view name;
    Handle<GameObject> Balls::*ball;
};

// The names are compared letter for letter with activePlayerBall in the account, so changing one
// here sends players who own that ball back to the white one.
constexpr std::array<BallKind, 7> kBallKinds{{
    {"Simple White Ball", &Balls::simpleWhiteBall},
    {"Red Metallic Ball", &Balls::redMetallicBall},
    {"Blue Matte Ball", &Balls::blueMatteBall},
    {"Golf Ball", &Balls::golfBall},
    {"Shiny Ball", &Balls::shinyBall},
    {"Wooden Ball", &Balls::woodenBall},
    {"Brick Ball", &Balls::brickBall},
}};

struct Tutorial {
    LevelName scene;
    const char* header;
    const char* text;
};

// A level without a row, such as chapter 1 level 5, simply shows no tutorial.
const std::array<Tutorial, 10> kTutorials{{
    {LevelName::chapterLevel(1, 1), "Welcome to Tollivex World!",
     "Use left joystick to move, Use right joystick to rotate camera and Press up arrow button to jump Let's Try! "
     "\n (You can close tutorial from options.)"},
    {LevelName::chapterLevel(1, 2), "Tutorial Info",
     "At upper right corner of the screen, you have Healthbar and Timebar. Your ball can endure some environment "
     "danger but finish level before time runs out!"},
    {LevelName::chapterLevel(1, 3), "Tutorial Info",
     "Lightning button will increase your ball speed but it will consume your stamina. if it is depleted, it will "
     "recover itself after a while. Don't Worry!"},
    {LevelName::chapterLevel(1, 4), "Tutorial Info",
     "While playing, read written wall instructions. They are here for help!"},
    {LevelName::chapterLevel(1, 8), "Tutorial Info",
     "Bag icon will open your inventory. You can use them when you need them. They won't affect your score!"},
    {LevelName::event(1), "Welcome to Run and Collect Event",
     "Collect all coins and Stay away from Slime! Use hourglasses to slow him down! If you can't hold on, reach "
     "portal before it's too late!"},
    {LevelName::event(2), "Welcome to Survival Event",
     "Run away from enemy balls. They are after you! Use hourglasses to stop them for a while! If you can't hold "
     "on, reach portal before it's too late!"},
    {LevelName::event(3), "Welcome to Monster Hunt Event",
     "Collect coins and kill monsters by hitting their head. But be careful. They are after you! use hourglasses "
     "to stop them for a while! If you can't continue anymore, reach portal before it's too late!"},
    {LevelName::event(4), "Welcome to Tower Climb Event",
     "Collect coins and climb endless tower's floor. But be quick, Lava is coming for you! Use hourglasses to slow "
     "it down! If you can't run away anymore, reach portal before it's too late!"},
    {LevelName::event(5), "Welcome to Don't Let the Time End Event",
     "Collect coins and collect keys to open new paths! Don't let the time end! Use hourglasses. If you can't "
     "manage to protect time anymore, reach portal before it's too late!"},
}};

// Gives null both when no object has the tag and when the object lacks the component, so callers
// need a single test. The result is a plain pointer, to be used at once and not kept.
template <class T>
T* componentOn(World& world, std::string_view tag) {
    GameObject* g = world.findWithTag(tag);
    return g ? g->getComponent<T>() : nullptr;
}

}   // namespace

// ============================================================================================ fields =====

void PlayLogicScript::declareFields(Fields<PlayLogicScript>& f) {
    using P = PlayLogicScript;
    f.field("gameBalls", &P::gameBalls).field("bagBtn", &P::bagBtn);
    f.field("AIMainObject", &P::AIMainObject).field("TimerObject", &P::TimerObject);
    f.field("spawnLoc", &P::spawnLoc);
    f.field("movementStick", &P::movementStick).field("cameraStick", &P::cameraStick);
    f.field("jumpBtn", &P::jumpBtn).field("rushBtn", &P::rushBtn);
    f.field("healthbar", &P::healthbar).field("damagebar", &P::damagebar).field("blockbar", &P::blockbar);
    f.field("staminabar", &P::staminabar).field("diamondImg", &P::diamondImg);
    f.field("scoreTxt", &P::scoreTxt).field("coinTxt", &P::coinTxt).field("towerTxt", &P::towerTxt);
    f.field("bagContainer", &P::bagContainer).field("diamond", &P::diamond).field("cam", &P::cam);
    f.field("whitestar", &P::whitestar).field("yellowstar", &P::yellowstar);
    f.field("purplestar", &P::purplestar).field("redstar", &P::redstar);
    f.field("smallTimeBtn", &P::smallTimeBtn).field("bigTimeBtn", &P::bigTimeBtn);
    f.field("newTimeBtn", &P::newTimeBtn).field("smallFruitBtn", &P::smallFruitBtn);
    f.field("bigFruitBtn", &P::bigFruitBtn).field("freshFruitBtn", &P::freshFruitBtn);
    f.field("coinAttractorFruitBtn", &P::coinAttractorFruitBtn);
    f.field("smallTimeCountText", &P::smallTimeCountText).field("bigTimeCountText", &P::bigTimeCountText);
    f.field("newTimeCountText", &P::newTimeCountText).field("smallFruitCountText", &P::smallFruitCountText);
    f.field("bigFruitCountText", &P::bigFruitCountText).field("freshFruitCountText", &P::freshFruitCountText);
    f.field("coinAttractorFruitCountText", &P::coinAttractorFruitCountText);
    // A value given through this field lasts only until start, which replaces it with the
    // account's count.
    f.field("resurrectorFruitCount", &P::resurrectorFruitCount);
    f.field("isBagContainerActive", &P::isBagContainerActive);
    f.field("playerObject", &P::playerObject);
}

// True for the daily bonus level as well as for the events, so that level also gets the event
// rules in applyBallProperties.
bool PlayLogicScript::isEventScene(std::string_view sceneName) { return isEventOrBonusScene(sceneName); }

// ====================================================================================== scene set-up =====

void PlayLogicScript::awake() {
    // Normal chapters are played without a clock: the time bar must be off before it starts its countdown.
    if (settings::GameMode.get() != 0 || isEventScene(world().activeSceneName())) return;
    if (auto* timeBar = getComponent<TimeCounterComponent>()) timeBar->setEnabled(false);
    // The bar's display is a separate object; switching off the component alone would leave a
    // standing clock on the screen.
    if (GameObject* display = TimerObject.get()) display->setActive(false);
    // Objects later in the scene file are not awake yet, so the search includes what is not yet active.
    world().forEachObject(
        [](GameObject& g) {
            // With no clock running, an hourglass would have nothing to give.
            if (g.compareTag("hourglass")) g.setActive(false);
        },
        true);
}

// The order of the steps matters. The account comes before the ball, whose speed, jump and health
// are read from it, and the ball comes before the event wiring, which hands it to the event's
// controller and adds to its jump. Steps that find their object or component missing are skipped,
// so a sparse scene still starts.
void PlayLogicScript::start() {
    // 1. The menu music does not play in a level.
    if (GameObject* menuMusic = world().findWithTag("menuplayer")) world().destroy(*menuMusic);

    // 2. Options.
    if (settings::soundVolume.get() == 0) {
        if (auto* click = componentOn<AudioSource>(world(), "audioplayer")) click->mute = true;
        // GameTouchController plays its effects through the source on this same object, so
        // pickups, hits and jingles fall silent too.
        if (auto* own = getComponent<AudioSource>()) own->mute = true;
    }
    if (settings::musicVolume.get() == 0) {
        // Muted rather than stopped: resurrectBall calls play on this source again, and the
        // player's choice has to outlast that.
        if (auto* music = componentOn<AudioSource>(world(), "gamemusic")) music->mute = true;
    }

    // 3-4. The account and its inventory.
    if (auto loaded = StorageHandler::LoadData<PlayerAccount>(SaveKind::Painfo)) {
        pa = std::move(*loaded);
        // onDestroy saves only when this is set.
        accountLoaded_ = true;
    } else {
        // Nothing is written back then: a default account must never replace what setup is meant to create.
        Log::error("PlayLogicScript: no account in \"Painfo\"; the level plays with a default account");
    }
    // The resurrection fruit has no count text and is passed over here; its number is shown in the
    // offer's dialog instead.
    for (const ItemRow& row : kItems) {
        if (row.countText) showCount(this->*row.countText, pa.*row.count);
    }
    // A copy for GameTouchController, which reads it when the failure jingle ends to decide
    // whether to offer a resurrection. useItem lowers both numbers together.
    resurrectorFruitCount = pa.resurrectionFruitCount;

    // 5. The ball.
    createPlayerBall();

    // 6-7. Buttons and the closed inventory panel.
    connectButtons();
    // Makes the panel match the flag at the start, whatever state the scene gave it.
    if (GameObject* bag = bagContainer.get()) bag->setActive(isBagContainerActive);

    // 8. Event wiring.
    if (GameObject* ball = playerObject.get()) wireEventScene(*ball);

    // 9-10. The diamond's draw, then the tutorial of this level if the options show tutorials.
    decideDiamond();
    // Comes last because it slows the game's time and opens a dialog; by then the ball, the
    // buttons and the event are set up.
    if (settings::showTutorial.get() == 1) showTutorial();
}

// The listeners hold a handle and not a bare `this`, so a click that arrives after this component
// has gone does nothing.
void PlayLogicScript::connectButtons() {
    Handle<PlayLogicScript> self(this);
    if (Button* bag = bagBtn.get()) {
        bag->onClick.addListener(*this, [self] {
            if (!self) return;
            GameObject* panel = self->bagContainer.get();
            // The click blocker closes the panel behind this flag's back at death; the panel's own state
            // decides, so that the first click after a resurrection opens it again.
            if (panel) self->isBagContainerActive = panel->activeSelf();
            // After a death with the bag open the flag is still true while the panel is closed:
            // the line above makes it false, this one true, and the panel opens.
            self->isBagContainerActive = !self->isBagContainerActive;
            if (panel) panel->setActive(self->isBagContainerActive);
        });
    }
    for (const ItemButton& b : kItemButtons) {
        if (Button* button = (this->*b.button).get()) {
            std::string code(b.code);
            // Each listener carries its own copy of the code, so one handler body serves all seven
            // buttons.
            button->onClick.addListener(*this, [self, code] {
                if (self) self->useItem(code);
            });
        }
    }
}

// Must run after applyBallProperties, which assigns jumpPower from the account and would wipe out
// a bonus added earlier. Scenes without a branch below, such as event 5 and the daily bonus level,
// keep the ball as it is.
void PlayLogicScript::wireEventScene(GameObject& ball) {
    // The event's controller, on the object tagged "GameController", gets the ball to aim its spawns at;
    // the chasing slime of Run and Collect gets it as its target; the climbing events jump higher.
    auto scene = LevelName::parse(world().activeSceneName());
    // A scene name that is not a level name gets no wiring.
    if (!scene) return;
    GameObject* controller = world().findWithTag("GameController");
    auto* mover = ball.getComponent<ballMovement>();
    if (*scene == LevelName::event(1)) {
        if (GameObject* slime = AIMainObject.get()) {
            if (auto* chaser = slime->getComponent<SimpleAIComponent>()) chaser->AItarget = &ball;
        }
        if (auto* c = controller ? controller->getComponent<RunAndCollectScript>() : nullptr) c->playerObject = &ball;
    } else if (*scene == LevelName::event(2)) {
        if (auto* c = controller ? controller->getComponent<SurvivalGameScript>() : nullptr) c->playerObject = &ball;
    } else if (*scene == LevelName::event(3)) {
        // Added to the ball's own jump, so a better ball keeps its lead: 5.1 becomes 5.7.
        if (mover) mover->jumpPower += 0.6f;
        if (auto* c = controller ? controller->getComponent<MonsterHuntScript>() : nullptr) c->playerObject = &ball;
    } else if (*scene == LevelName::event(4)) {
        // The white ball's 5.1 becomes 14.1 here.
        if (mover) mover->jumpPower += kTowerJumpBonus;
        if (auto* c = controller ? controller->getComponent<TowerClimbScript>() : nullptr) c->playerObject = &ball;
    }
}

void PlayLogicScript::decideDiamond() {
    int r = Random::range(1, 101);   // 1 to 100
    auto scene = LevelName::parse(world().activeSceneName());
    bool show;
    // Chapter levels show it 13 times in 100; among the events only the daily bonus level has one.
    if (r < 88 || (scene && scene->isEventOrBonus())) {
        // Reached by the 87 draws from 1 to 87, and by events and the bonus level on any draw. A
        // chapter level that draws 50 gets no diamond and one that draws 95 does; an event gets
        // none even at 95, and the bonus level has one either way.
        show = scene && scene->kind() == LevelName::Kind::Bonus;
    } else {
        show = true;
    }
    // Set in both cases, so the state saved in the scene doesn't matter.
    if (GameObject* d = diamond.get()) d->setActive(show);
}

// ========================================================================================== the ball =====

void PlayLogicScript::createPlayerBall() {
    // The white ball is the fallback for an unknown name and for a known ball whose template the
    // scene leaves empty. The properties still come from the account, whichever template is used.
    Handle<GameObject> chosen = gameBalls.simpleWhiteBall;
    for (const BallKind& kind : kBallKinds) {
        if (kind.name == pa.activePlayerBall && (gameBalls.*kind.ball)) chosen = gameBalls.*kind.ball;
    }
    // Reached only when the white template is empty too. playerObject then stays as it was, and no
    // camera, clock or bar is connected.
    if (!chosen) {
        Log::error("PlayLogicScript: no ball template for \"" + pa.activePlayerBall + "\"");
        return;
    }
    GameObject& ball = world().instantiate(*chosen, spawnLoc, Quat::identity());
    ball.name = "Player";
    // From here on the ball is found through this handle: start wires events with it, and useItem
    // and resurrectBall act on it.
    playerObject = &ball;

    // The time bar and the camera belong to the scene and can't refer to a ball that is created
    // only now, so they are given it here.
    if (auto* timeBar = getComponent<TimeCounterComponent>()) timeBar->player = &ball;
    if (GameObject* camera = cam.get()) {
        if (auto* orbit = camera->getComponent<ThirdPersonOrbitCamBasic>()) orbit->player = &ball;
    }
    applyBallProperties(ball);
}

// Connects the new ball to this scene's sticks, buttons and bars and gives it the account's
// figures. Each component is optional: a template without one just misses that part.
void PlayLogicScript::applyBallProperties(GameObject& ball) {
    if (auto* mover = ball.getComponent<ballMovement>()) {
        mover->joystick = movementStick;
        // The stamina bar below gets this same button, so movement and stamina react to one press.
        mover->joybutton = rushBtn;
        if (GameObject* camera = cam.get()) mover->camTransform = camera;
        // Drag and top spin are the same for every ball and replace the template's values; only
        // speed, rush and jump differ by account.
        mover->drag = 0.5f;
        mover->terminalRotationSpeed = 25;
        mover->jumpbutton = jumpBtn;
        mover->ballSpeed = pa.activeBallSpeed;
        mover->rushSpeed = pa.activeBallRushPower;
        mover->jumpPower = pa.activeBallJump;
    }
    if (auto* health = ball.getComponent<CircleHealthbar>()) {
        health->healthbar = healthbar;
        health->dmgbar = damagebar;
        health->blockbar = blockbar;
        // Needed before the health bar's start, which copies maxHP into currentHP. Set later, a
        // ball of 300 points with a template value of 100 would begin with its bar at a third.
        health->maxHP = pa.activeBallHealth;
        // This object also carries GameTouchController, which CircleHealthbar::die looks for here
        // to play the failure jingle.
        health->deathSoundObj = &gameObject();
    }
    if (auto* stamina = ball.getComponent<StaminabarComponent>()) {
        stamina->staminabar = staminabar;
        stamina->joybutton = rushBtn;
        stamina->duration = pa.activeBallRushDuration;
        // A ball with a rush duration of 0 has its stamina bar switched off.
        stamina->actived = pa.activeBallRushDuration > 0;
    }
    if (isEventScene(world().activeSceneName())) {
        // Event scenes play by the event rules; the chapter rules must not count twice. A ball template
        // that carries only the chapter rules gets the event rules here.
        if (auto* rules = ball.getComponent<PlayerActionScript>()) world().destroy(*rules);
        auto* events = ball.getComponent<PlayerEventActionScript>();
        if (!events) events = &ball.addComponent<PlayerEventActionScript>();
        // Set for a component found on the template and for one just added alike; the tower
        // counter exists only in the event rules.
        events->diamondSprite = diamondImg;
        events->scoreCounter = scoreTxt;
        events->coinCounter = coinTxt;
        events->towerCounter = towerTxt;
    } else if (auto* rules = ball.getComponent<PlayerActionScript>()) {
        {
            rules->diamondSprite = diamondImg;
            rules->scoreCounter = scoreTxt;
            rules->coinCounter = coinTxt;
            // The spawn point is the first safe ground, so a ball that dies before reaching
            // another one has a place to come back to.
            rules->setLastSafeGround(spawnLoc);
        }
    }
}

// ============================================================================================= items =====

void PlayLogicScript::playClick() { playClickSound(world()); }

void PlayLogicScript::showCount(const Handle<Text>& text, int count) {
    if (Text* t = text.get()) t->text = std::to_string(count);
}

// Uses one item of the given code. The click sounds first, even if the item is then refused. A
// refusal changes nothing; otherwise the count drops by one, the effect is applied, and the count
// text and the notice follow where the row has them. Buttons come here with their code, and
// resurrectBall comes with "rf".
void PlayLogicScript::useItem(std::string_view item) {
    playClick();
    const ItemRow* row = nullptr;
    for (const ItemRow& r : kItems) {
        if (r.code == item) row = &r;
    }
    // An unknown code and an empty stock end alike, and a count can't go below 0.
    if (!row || pa.*row->count <= 0) return;
    bool timedPlay = settings::GameMode.get() == 1;
    bool timeItem = row->effect == ItemEffect::Time || row->effect == ItemEffect::FullTime;
    // In a play without a clock a time item would be spent for nothing, so it is refused before
    // the count is touched.
    if (timeItem && !timedPlay) return;

    GameObject* ball = playerObject.get();
    auto* timeBar = getComponent<TimeCounterComponent>();
    // The refusals all lie above this line. The change stays in memory until onDestroy writes the
    // counts back.
    pa.*row->count -= 1;
    switch (row->effect) {
        case ItemEffect::Heal:
            if (auto* health = ball ? ball->getComponent<CircleHealthbar>() : nullptr) {
                // Capped at maxHP: 300 points on a ball with 200 of 250 bring it to 250.
                health->RestoreHealth(row->amount);
            }
            break;
        case ItemEffect::Time:
            if (timeBar) timeBar->RestoreTime(row->amount);
            break;
        case ItemEffect::FullTime:
            // The amount comes from the time bar's own timeCounter, since this row's amount is 0.
            if (timeBar) timeBar->RestoreTime(timeBar->timeCounter);
            break;
        case ItemEffect::CoinDoubling:
            // One fruit doubles the coins of the whole play; the button stays off until the scene is left.
            if (Button* b = coinAttractorFruitBtn.get()) b->interactable = false;
            if (auto* rules = ball ? ball->getComponent<PlayerActionScript>() : nullptr) rules->isDoubleCount = true;
            break;
        case ItemEffect::Resurrection:
            // Keeps the copy that GameTouchController reads in step with the account: with two
            // fruits, both numbers go to 1.
            resurrectorFruitCount -= 1;
            break;
    }
    if (row->countText) showCount(this->*row->countText, pa.*row->count);
    if (row->notice) {
        if (auto* fading = getComponent<FadingTextScript>()) {
            fading->showFadingText(row->notice, kNoticeSeconds, kGreen);
        }
    }
}

// ====================================================================================== resurrection =====

void PlayLogicScript::resurrectBall() {
    // Pays for the new life, then undoes CircleHealthbar::die part by part: health, clock,
    // buttons, body, movement, collider and music. Anything that die newly switches off has to be
    // switched on again here.
    useItem("rf");
    // The "rf" row has no notice of its own, so useItem shows none and this one stands alone.
    if (auto* fading = getComponent<FadingTextScript>()) fading->showFadingText("Extra Life", kNoticeSeconds, kGreen);
    GameObject* ball = playerObject.get();
    // Far above any sensible maximum, so the cap in RestoreHealth makes it a full bar. It also
    // clears isDead, without which the next death would go unnoticed.
    if (auto* health = ball ? ball->getComponent<CircleHealthbar>() : nullptr) health->RestoreHealth(1000000);
    // Without a clock the time bar was switched off in awake and must stay off.
    if (settings::GameMode.get() != 0) {
        if (auto* timeBar = getComponent<TimeCounterComponent>()) {
            timeBar->RestoreTime(100000);
            // Death ended the countdown, so time added without a restart would stand still.
            timeBar->restartCoroutine();
        }
    }
    // Death blocked the four bar buttons; without this the player could neither pause nor open the
    // bag.
    if (auto* blocker = getComponent<GameController>()) blocker->EnableClicking();

    if (ball) {
        auto* rules = ball->getComponent<PlayerActionScript>();
        // Without the move the ball would come back at the spot where it died. A ball without the
        // chapter rules knows no safe ground and stays there.
        if (rules) ball->transform().setPosition(rules->getLastSafeGround());
        if (auto* mesh = ball->getComponent<MeshRenderer>()) mesh->setEnabled(true);
        auto* body = ball->getComponent<Rigidbody>();
        if (body) body->useGravity = true;
        if (auto* mover = ball->getComponent<ballMovement>()) {
            // Both speeds return to the account's figures, whatever happened to them during play.
            // jumpPower is left alone and keeps a bonus added by wireEventScene.
            mover->ballSpeed = pa.activeBallSpeed;
            mover->rushSpeed = pa.activeBallRushPower;
            mover->setEnabled(true);
        }
        // Has to come back together with gravity, or the ball would fall through the ground it was
        // just placed on.
        if (auto* collider = ball->getComponent<SphereCollider>()) collider->setEnabled(true);
        if (auto* effect = ball->getComponent<SpawnEffect>()) effect->appear();
        if (body) {
            // Death takes away gravity but not speed, so the ball would otherwise shoot off its
            // safe ground with the motion it died with.
            body->setVelocity(Vec3::zero());
            // The spin of the fall would roll the ball off its line the moment it lands again.
            body->setAngularVelocity(Vec3::zero());
        }
        // Keeps the promise of the dialog: the score starts again.
        if (rules) rules->resetScore();
    }
    // Death stopped this source. If the options muted it in start, it plays on unheard.
    if (auto* music = componentOn<AudioSource>(world(), "gamemusic")) music->play();
}

// ======================================================================================= star bursts =====

void PlayLogicScript::createStars(const GameObject& other, int type) {
    // Types 3, 2 and 1 are white, yellow and purple; any other number, 0 or 7 for example, gives
    // red.
    const Handle<GameObject>& burst = type == 3 ? whitestar : type == 2 ? yellowstar : type == 1 ? purplestar : redstar;
    if (!burst) return;
    // The burst is a separate copy at the object's place, so it doesn't depend on how long `other`
    // goes on existing.
    GameObject& copy = world().instantiate(*burst, other.transform().position(), other.transform().rotation());
    // A burst is gone once its last star has faded; pickups make many of them.
    if (auto* ps = copy.getComponentInChildren<ParticleSystem>()) {
        // A star born at the very end still lives its full time: 1 second of emission and a
        // lifetime of 0.5 make 1.5 seconds.
        world().destroy(copy, ps->duration + ps->startLifetime);
    }
}

// Puts back the normal speed after showTutorial. The scale is global and not tied to this level,
// so until it is reset everything on game time runs slowly.
void PlayLogicScript::restoreTimeScale() { Time::setTimeScale(1); }

// ========================================================================================= tutorials =====

void PlayLogicScript::showTutorial() {
    const auto scene = LevelName::parse(world().activeSceneName());
    // A scene name that doesn't parse equals no row, so the loop runs out without opening
    // anything.
    for (const Tutorial& t : kTutorials) {
        if (scene != t.scene) continue;
        auto* dialog = AlertDailogScript::on(world());
        // Without a dialog nothing could bring the time back: no slow motion then.
        if (!dialog) {
            Log::error("PlayLogicScript: no alert dialog on \"Canvas\" for the tutorial");
            return;
        }
        // One second of game time now takes ten real ones, for the countdown and burns on scaled
        // time as well.
        Time::setTimeScale(0.1f);   // slow motion while the player reads
        Handle<PlayLogicScript> self(this);
        // Opened without the test for an open dialog: a tutorial always shows.
        dialog->openDialog(
            "info", t.header, t.text,
            [self] {
                // The dialog may outlive this component, hence the test of the handle.
                if (self) self->restoreTimeScale();
            },
            nullptr);
        // One level shows at most one tutorial, the first row that matches.
        return;
    }
}

// ================================================================================= leaving the scene =====

void PlayLogicScript::onDestroy() {
    if (!accountLoaded_) return;
    // Only the eight counts are written back, so coins and diamonds that the result screen saved meanwhile
    // survive. A vanished file is rebuilt from the account of this play rather than lost.
    PlayerAccount fresh = StorageHandler::LoadData<PlayerAccount>(SaveKind::Painfo).value_or(pa);
    // These eight lines match the eight rows of kItems; a count left out here would return to its
    // saved value and the used items would come back. If the account held 300 coins at the start
    // and the result screen has since saved 500, the 500 stay, while a heal fruit count that went
    // from 3 to 2 is saved as 2.
    fresh.portableSmallHourglassCount = pa.portableSmallHourglassCount;
    fresh.portableBigHourglassCount = pa.portableBigHourglassCount;
    fresh.portableNewHourglassCount = pa.portableNewHourglassCount;
    fresh.coinAttractorFruitCount = pa.coinAttractorFruitCount;
    fresh.smallHealFruitCount = pa.smallHealFruitCount;
    fresh.bigHealFruitCount = pa.bigHealFruitCount;
    fresh.freshHealFruitCount = pa.freshHealFruitCount;
    fresh.resurrectionFruitCount = pa.resurrectionFruitCount;
    StorageHandler::SaveLater(SaveChange().add(fresh));
}

}   // namespace tollivex
