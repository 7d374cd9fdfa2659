/*
 * Builds a playable level in a headless world and hands tests its parts. The constructor writes
 * settings and the account, registers the level's JSON under the chosen scene name, loads it,
 * swaps in silent clips and runs two frames; the accessors rely on that having finished.
 * Components are looked up afresh on each call, through the object tagged GameController or
 * through the ball that PlayLogicScript holds. The contact helpers call PlayerActionScript's
 * handlers directly, so no physics step or frame passes during them.
 */
#include "play/ChapterLevelWorld.h"

#include <fstream>

#include "data/StorageHandler.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/SettingsStore.h"
#include "ui/FadingTextScript.h"

using namespace platform;
using namespace tollivex;

namespace leveltest {

namespace {

Json readTestLevel(const std::filesystem::path& contentRoot) {
    std::ifstream in(contentRoot / "scenes" / "level test.json");
    return Json::parse(in);
}

}   // namespace

ChapterLevelWorld::ChapterLevelWorld(LevelSetup setup) : hw_(testsupport::WorldOptions{.seed = setup.seed}) {
    // Settings are reached through static calls and outlast one world, so values left by an
    // earlier test are cleared first. This block has to stay ahead of the load for the level to
    // start with the chosen values.
    Settings::deleteAll();
    Settings::setInt("soundVolume", setup.soundVolume);
    Settings::setInt("musicVolume", setup.musicVolume);
    Settings::setInt("cameraSpeed", 80);
    Settings::setInt("showTutorial", setup.showTutorial);
    Settings::setInt("GameMode", setup.gameMode);
    // The account is stored before the scene loads, so the level starts with it: an account with 3
    // resurrection fruits shows up as 3 in the level.
    EXPECT_TRUE(StorageHandler::SaveData(setup.account, "Painfo"));

    Json doc = readTestLevel(hw_.game().content().root());
    Game& game = hw_.game();
    // The builder holds its own copy of doc, so it does not depend on the constructor's local
    // variable. game is held by reference and belongs to hw_, which lives as long as this object.
    world().registerScene(setup.scene, [&game, doc](World& w) {
        std::string error;
        EXPECT_TRUE(game.content().buildSceneJson(w, doc, "level test.json", error)) << error;
    });
    if (setup.beforeLoad) setup.beforeLoad(world());
    hw_.load(setup.scene);

    // Short silent clips: every effect lasts 0.2 s, the two jingles as asked.
    auto& gtc = *controllerObject().getComponent<GameTouchController>();
    // The name given here is what playingClip() returns, so tests compare against these strings
    // rather than the field names.
    auto clip = [](const char* name, double s) { return AudioClip::silence(name, s); };
    gtc.eatFruitClip = clip("fruit", 0.2);
    gtc.arrowHitClip = clip("arrow", 0.2);
    gtc.spikeHitClip = clip("spike", 0.2);
    gtc.coinPickupClip = clip("coin", 0.2);
    gtc.diamondPickupClip = clip("diamond", 0.2);
    gtc.hourGlassClip = clip("hourglass", 0.2);
    gtc.checkPointClip = clip("checkpoint", 0.2);
    gtc.ammoTouchClip = clip("ammotouch", 0.2);
    gtc.levelFailedClip = clip("faillevel", setup.jingleSeconds);
    gtc.levelSuccessClip = clip("successlevel", setup.jingleSeconds);
    if (auto* click = object("Click Sound").getComponent<AudioSource>()) click->clip = clip("click", 0.1);
    if (auto* music = object("Level Music").getComponent<AudioSource>()) {
        // Ten looping minutes keep the music from ending by itself, so a test that finds it silent
        // knows the game stopped it.
        music->clip = clip("music", 600);
        music->loop = true;
        music->play();
    }
    frames(2);   // the level starts, then the ball it created
}

// The expectation records the missing path in the test report, and the throw then ends the test
// before a null object is used.
GameObject& ChapterLevelWorld::object(const std::string& path) {
    GameObject* g = world().find(path);
    EXPECT_NE(g, nullptr) << "no active object " << path;
    if (!g) throw std::runtime_error("no active object " + path);
    return *g;
}

GameObject& ChapterLevelWorld::controllerObject() {
    GameObject* g = world().findWithTag("GameController");
    if (!g) throw std::runtime_error("no GameController");
    return *g;
}

PlayLogicScript& ChapterLevelWorld::level() { return *controllerObject().getComponent<PlayLogicScript>(); }
GameTouchController& ChapterLevelWorld::sounds() { return *controllerObject().getComponent<GameTouchController>(); }
GameController& ChapterLevelWorld::blocker() { return *controllerObject().getComponent<GameController>(); }
TimeCounterComponent& ChapterLevelWorld::timeBar() { return *controllerObject().getComponent<TimeCounterComponent>(); }

// The level creates the ball after it starts, so this works once the constructor has run its
// frames. It throws if playerObject is empty.
GameObject& ChapterLevelWorld::ball() {
    GameObject* b = level().playerObject.get();
    if (!b) throw std::runtime_error("no ball");
    return *b;
}

PlayerActionScript& ChapterLevelWorld::actions() { return *ball().getComponent<PlayerActionScript>(); }
CircleHealthbar& ChapterLevelWorld::health() { return *ball().getComponent<CircleHealthbar>(); }
ballMovement& ChapterLevelWorld::mover() { return *ball().getComponent<ballMovement>(); }

GameObject& ChapterLevelWorld::spawn(const std::string& prefab, Vec3 at) {
    GameObject* t = world().findTemplate(prefab);
    if (!t) throw std::runtime_error("no template " + prefab);
    return world().instantiate(*t, at, Quat::identity());
}

static Collider& firstCollider(GameObject& g) {
    Collider* c = g.getComponentInChildren<Collider>(true);
    if (!c) throw std::runtime_error("no collider on " + g.name);
    return *c;
}

void ChapterLevelWorld::enterTrigger(GameObject& zone) { actions().onTriggerEnter(firstCollider(zone)); }

// The handler runs steps times in a row with no frame between, so game time stands still during
// the loop.
void ChapterLevelWorld::stayTrigger(GameObject& zone, int steps) {
    for (int i = 0; i < steps; ++i) actions().onTriggerStay(firstCollider(zone));
}

void ChapterLevelWorld::exitTrigger(GameObject& zone) { actions().onTriggerExit(firstCollider(zone)); }

// Builds the contact from the ball's side: the ball supplies thisCollider_ and the touched object
// the rest. other_ remains the parent even when the collider is taken from a named child, and
// otherBody_ is null when other has no Rigidbody.
void ChapterLevelWorld::collide(GameObject& other, const std::string& colliderChild, bool stay) {
    GameObject& colliderObject = colliderChild.empty() ? other : other.transform().find(colliderChild)->gameObject();
    Collision c;
    c.other_ = &other;
    c.otherCollider_ = &firstCollider(colliderObject);
    c.otherBody_ = other.getComponent<Rigidbody>();
    c.thisCollider_ = &firstCollider(ball());
    if (stay) {
        actions().onCollisionStay(c);
    } else {
        actions().onCollisionEnter(c);
    }
}

std::string ChapterLevelWorld::notice() {
    auto* fading = controllerObject().getComponent<FadingTextScript>();
    return fading && fading->fadedText ? fading->fadedText->text : std::string();
}

// Reads the assigned clip without asking whether it is still playing, so a sound that has finished
// can still be reported.
std::string ChapterLevelWorld::playingClip() {
    auto* source = controllerObject().getComponent<AudioSource>();
    return source && source->clip ? source->clip->name : std::string();
}

// Counts the limit in frames at 60 a second, so the default 5 allows 300. Running out of frames is
// not reported as a failure.
void ChapterLevelWorld::untilQuiet(double limit) {
    auto* source = controllerObject().getComponent<AudioSource>();
    for (int i = 0; i < static_cast<int>(limit * 60) && source->isPlaying(); ++i) frames(1);
}

int countNamed(World& world, const std::string& name) {
    int n = 0;
    world.forEachObject([&](GameObject& g) {
        // An object already marked for destruction may still be visited, so it is left out of the
        // count.
        if (g.name == name && !g.isBeingDestroyed()) ++n;
    });
    return n;
}

}   // namespace leveltest
