// A small level built in code around one player's ball, for the ball's components.
//
// The "GameController" object carries the in-level controller (with a 1 s failure jingle), the click
// blocker (four bar buttons), the time bar and the fading notice; "gamemusic" plays looping music; the ball
// has a body, a collider, a renderer, movement, health, stamina and the appear effect, with the children the
// game relies on: respawn particles, dissolve particles, flames. Widgets are plain images. No ground: tests
// that roll or jump add their own with ground().
#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/fx/AnimationCurve.h"
#include "platform/fx/Material.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/fx/Renderer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Joystick.h"
#include "platform/widgets/Text.h"
#include "play/CircleHealthbar.h"
#include "play/GameController.h"
#include "play/GameTouchController.h"
#include "play/Joybutton.h"
#include "play/SpawnEffect.h"
#include "play/StaminabarComponent.h"
#include "play/TimeCounterComponent.h"
#include "play/ballMovement.h"
#include "support/HeadlessWorld.h"
#include "ui/FadingTextScript.h"

namespace playtest {

struct BallOptions {
    // When false, the level is built without a player: the ball pointers of `BallPlayWorld` stay
    // null and the time bar is given no player.
    bool withBall = true;
    bool timeBarEnabled = true;
    float timeCounter = 30;
    float maxHP = 100;
    // A `rushDuration` of 0 or less also leaves the stamina bar switched off; see the end of
    // `makeBall`.
    float ballSpeed = 5, rushSpeed = 10, jumpPower = 6, rushDuration = 2.5f;
    platform::Vec3 spawn{0, 0.5f, 0};
    bool gravity = true;   // the ball's body uses gravity (off: tests of input alone float the ball)
};

class BallPlayWorld {
public:
    // The order matters: widgets and camera first, then the controller object, then the ball,
    // because each later part is handed pointers to earlier ones. `options` is stored before the
    // body runs, as `makeBall` reads its settings from there.
    explicit BallPlayWorld(BallOptions o = {}) : options(o) {
        using namespace platform;
        using namespace tollivex;
        World& w = world();
        // Silent clips still have a length, so code that waits for the jingle to end can be tested
        // without sound files.
        failClip = AudioClip::silence("fail", 1.0);
        spawnMaterial = Material::create("ball spawn", "Custom/Dissolve");
        deadMaterial = Material::create("ball dead", "Custom/Dissolve");

        GameObject& music = w.createObject("Music");
        music.tag = "gamemusic";
        musicSource = &music.addComponent<AudioSource>();
        musicSource->clip = AudioClip::silence("music", 10.0);
        musicSource->loop = true;
        musicSource->play();

        healthImg = &image("Health");
        damageImg = &image("Damage");
        blockImg = &image("Block");
        staminaImg = &image("Stamina");
        // Starts the bar at the component's own full mark, so a test begins with stamina unspent.
        staminaImg->setFillAmount(StaminabarComponent::kFullFill);
        timeImg = &image("Time");
        GameObject& notice = w.createObject("Notice");
        noticeText = &notice.addComponent<Text>();
        movementStick = &w.createObject("MoveStick").addComponent<Joystick>();
        rushBtn = &w.createObject("Rush").addComponent<Joybutton>();
        jumpBtn = &w.createObject("Jump").addComponent<Joybutton>();
        camera = &w.createObject("cam");
        camera->transform().setPosition({0, 2, -3});

        // The controller object, as a level scene has it.
        GameObject& gc = w.createObject("GameController");
        gc.tag = "GameController";
        effectPlayer = &gc.addComponent<AudioSource>();
        // Kept quiet at the start, so a sound on this source means that something in the level
        // played it.
        effectPlayer->playOnAwake = false;
        touch = &gc.addComponent<GameTouchController>();
        touch->levelFailedClip = failClip;
        blocker = &gc.addComponent<GameController>();
        // Loops over the addresses of the four members so that each gets a button of its own. This
        // has to come before the lines that copy the pointers into the blocker, which would
        // otherwise receive nulls.
        for (Button** b : {&menuBtn, &restartBtn, &pauseBtn, &inventoryBtn}) {
            *b = &w.createObject("BarButton").addComponent<Button>();
        }
        blocker->menuBtn = menuBtn;
        blocker->restartBtn = restartBtn;
        blocker->pauseBtn = pauseBtn;
        blocker->InventoryBtn = inventoryBtn;
        timeBar = &gc.addComponent<TimeCounterComponent>();
        timeBar->timeBar = timeImg;
        timeBar->timeCounter = o.timeCounter;
        // The controller object doubles as the place for death sounds, since it carries both the
        // audio source and the touch controller. The ball's health is pointed at the same object.
        timeBar->deathSoundObj = &gc;
        timeBar->setEnabled(o.timeBarEnabled);
        fading = &gc.addComponent<FadingTextScript>();
        fading->fadedText = noticeText;
        controller = &gc;

        // Comes last because `makeBall` uses the widgets, `controller` and `timeBar` without
        // checking them for null.
        if (o.withBall) makeBall();
    }

    platform::World& world() { return hw.world(); }
    void frames(int n) { hw.frames(n); }
    void seconds(double s) { hw.seconds(s); }

    /// A static box whose top face is at y = 0 (or, with `wall`, a wall whose face toward −z is at z = 0.5 +
    /// `at`).
    platform::GameObject& ground(platform::Vec3 center = {0, -0.5f, 0}, platform::Vec3 size = {200, 1, 200}) {
        // The defaults put the centre at -0.5 with a height of 1, so the top face is at -0.5 + 0.5
        // = 0. No rigidbody is added, which is what keeps the box in place.
        platform::GameObject& g = world().createObject("Ground");
        g.transform().setPosition(center);
        g.addComponent<platform::BoxCollider>().size = size;
        return g;
    }

    platform::Image& image(const std::string& name) {
        return world().createObject(name).addComponent<platform::Image>();
    }

    BallOptions options;
    // Owns the world, and with it the objects behind the raw pointers below. Those pointers are
    // for looking only: they must not be deleted, and one whose object a test destroys must not be
    // used afterwards.
    testsupport::HeadlessWorld hw;
    std::shared_ptr<platform::AudioClip> failClip;
    // Kept here as well as in the effect, so a test can compare the ball's current material with
    // these two.
    std::shared_ptr<platform::Material> spawnMaterial, deadMaterial;
    platform::AudioSource* musicSource = nullptr;
    platform::AudioSource* effectPlayer = nullptr;
    platform::Image *healthImg = nullptr, *damageImg = nullptr, *blockImg = nullptr, *staminaImg = nullptr,
                    *timeImg = nullptr;
    platform::Text* noticeText = nullptr;
    platform::Joystick* movementStick = nullptr;
    tollivex::Joybutton *rushBtn = nullptr, *jumpBtn = nullptr;
    platform::Button *menuBtn = nullptr, *restartBtn = nullptr, *pauseBtn = nullptr, *inventoryBtn = nullptr;
    platform::GameObject* camera = nullptr;
    platform::GameObject* controller = nullptr;
    tollivex::GameTouchController* touch = nullptr;
    tollivex::GameController* blocker = nullptr;
    tollivex::TimeCounterComponent* timeBar = nullptr;
    tollivex::FadingTextScript* fading = nullptr;

    // This and the pointers after it are set in `makeBall` and stay null when `withBall` is false.
    // Tests without a ball must not follow them.
    platform::GameObject* ball = nullptr;
    platform::Rigidbody* body = nullptr;
    platform::SphereCollider* collider = nullptr;
    platform::MeshRenderer* renderer = nullptr;
    tollivex::ballMovement* mover = nullptr;
    tollivex::CircleHealthbar* health = nullptr;
    tollivex::StaminabarComponent* stamina = nullptr;
    tollivex::SpawnEffect* effect = nullptr;
    platform::ParticleSystem *respawnFx = nullptr, *dissolveFx = nullptr, *flamesFx = nullptr, *dustFx = nullptr;

private:
    platform::ParticleSystem& particles(platform::GameObject& parent, const std::string& name) {
        auto& ps = world().createObject(name, &parent.transform()).addComponent<platform::ParticleSystem>();
        // Off for all of the ball's effects, so a system found playing was started by the code
        // under test and not by its own awakening.
        ps.playOnAwake = false;
        return ps;
    }

    void makeBall() {
        using namespace platform;
        using namespace tollivex;
        GameObject& b = world().createObject("Player");
        b.tag = "Player";
        b.transform().setPosition(options.spawn);
        body = &b.addComponent<Rigidbody>();
        // Without gravity the ball stays where it was spawned even with no ground, so any movement
        // comes from input.
        body->useGravity = options.gravity;
        collider = &b.addComponent<SphereCollider>();
        renderer = &b.addComponent<MeshRenderer>();
        renderer->mesh = MeshKind::Sphere;
        mover = &b.addComponent<ballMovement>();
        health = &b.addComponent<CircleHealthbar>();
        stamina = &b.addComponent<StaminabarComponent>();
        effect = &b.addComponent<SpawnEffect>();
        effect->spawnMaterial = spawnMaterial;
        effect->deadMaterial = deadMaterial;
        effect->fadeIn = AnimationCurve::linear(0, 0, 1, 1);
        // The systems are children of the ball, so they move with it, and their names tell them
        // apart.
        respawnFx = &particles(b, "Respawn Particles");
        dissolveFx = &particles(b, "Dissolve Particles");
        flamesFx = &particles(b, "Burning");
        dustFx = &particles(b, "Rush Dust");

        // What the level controller hands the ball.
        mover->joystick = movementStick;
        // The stamina bar below gets this same button, so one press reaches both the movement and
        // the stamina that pays for it. Two separate buttons would let them disagree.
        mover->joybutton = rushBtn;
        mover->jumpbutton = jumpBtn;
        mover->camTransform = camera;
        mover->rushDust = dustFx;
        mover->ballSpeed = options.ballSpeed;
        mover->rushSpeed = options.rushSpeed;
        mover->jumpPower = options.jumpPower;
        health->healthbar = healthImg;
        health->dmgbar = damageImg;
        health->blockbar = blockImg;
        health->maxHP = options.maxHP;
        // Already set by the constructor, which fills in `controller` before it calls this method.
        health->deathSoundObj = controller;
        health->multicolor = true;
        stamina->staminabar = staminaImg;
        stamina->joybutton = rushBtn;
        stamina->duration = options.rushDuration;
        // The default of 2.5 s switches the bar on; a duration of 0 switches it off.
        stamina->actived = options.rushDuration > 0;
        // The time bar was built before the ball existed, so it learns its player only here.
        timeBar->player = &b;
        ball = &b;
    }
};

}   // namespace playtest
