// Materials and their files, renderer instances, animator flags, render settings, and all of them read from
// scene content.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/content/ContentLibrary.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/fx/AnimationCurve.h"
#include "platform/fx/Animator.h"
#include "platform/fx/FxSystem.h"
#include "platform/fx/Material.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/fx/RenderSettings.h"
#include "platform/fx/Renderer.h"
#include "support/HeadlessWorld.h"

using namespace platform;

namespace {

/// A content folder of its own with a few material files, made the game's content folder for the test.
class MaterialFiles : public ::testing::Test {
protected:
    // Runs before each test body. The files come first, then the variable that points the game at
    // them, and last the cache and the static render settings are emptied, so that a "dissolve"
    // cached by an earlier test cannot answer for this folder's one.
    void SetUp() override {
        // An ofstream creates a file but not its folder, so the folder has to exist before the
        // first write.
        std::filesystem::create_directories(dir.path() / "materials");
        // The colour leaves out alpha, and "_cutoff" is present with the value 0, so tests can
        // tell a property that is 0 from one that is absent.
        write("dissolve", R"({"shader": "Custom/Dissolve", "color": [1, 0.5, 0], "floats": {"_cutoff": 0}})");
        write("sky", R"({"shader": "Skybox/Procedural", "texture": null, "floats": {"_Exposure": 1.3}})");
        // This is well-formed JSON whose only mistake is text where a number belongs, so it gets
        // past the parser and fails at the field.
        write("broken", R"({"shader": "Standard", "floats": {"_cutoff": "high"}})");
        ::setenv("TOLLIVEX_CONTENT_DIR", dir.path().c_str(), 1);
        // Called again for each test of this fixture and by the renderer tests too, so registering
        // twice in one process has to work.
        registerFxComponents();
        Assets::clearCache();
        RenderSettings::reset();
    }
    // Undoes what SetUp changed for the whole process. It also runs when an ASSERT has left the
    // test body early, so later tests do not see this folder or its materials.
    void TearDown() override {
        ::unsetenv("TOLLIVEX_CONTENT_DIR");
        Assets::clearCache();
        RenderSettings::reset();
    }
    // Takes the name as Assets::get does, without folder or extension. The stream is a temporary,
    // so the file is flushed and closed by the end of the statement and can be read on the next
    // line.
    void write(const std::string& name, const std::string& text) {
        std::ofstream(dir.path() / "materials" / (name + ".json")) << text;
    }

    testsupport::TempDir dir;
};

// Reads a material from text under a fixed name and path. A document that is let through gives
// "accepted", which holds none of the words the rows look for, so the row fails and prints it.
std::string readError(const char* json) {
    std::string error;
    auto m = Material::fromJson("m", Json::parse(json), "materials/m.json", error);
    return m ? std::string("accepted") : error;
}

}   // namespace

// ============================================================================================ materials =====

TEST_F(MaterialFiles, ReadsAMaterialFileOnceAndSharesIt) {
    auto m = Assets::get<Material>("dissolve");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->name, "dissolve");
    EXPECT_EQ(m->shader, "Custom/Dissolve");
    // Three numbers in the file give a colour with alpha 1.
    EXPECT_EQ(m->color, (Color{1, 0.5f, 0, 1}));
    // getFloat reads 0 for this property and for an absent one alike; only hasProperty tells them
    // apart.
    EXPECT_TRUE(m->hasProperty("_cutoff"));
    EXPECT_FALSE(m->hasProperty("_Glossiness"));
    EXPECT_FLOAT_EQ(m->getFloat("_Glossiness"), 0) << "an absent property reads 0";
    EXPECT_EQ(Assets::get<Material>("dissolve"), m) << "one name, one object";
}

TEST_F(MaterialFiles, MissingUnsafeOrBrokenFilesGiveNoMaterialAndTheErrorNamesFileAndKey) {
    EXPECT_EQ(Assets::get<Material>("nothing"), nullptr);
    // From the materials folder this path leads up and back down to the real dissolve.json, so a
    // null here shows that the name itself is refused, not that the file is absent.
    EXPECT_EQ(Assets::get<Material>("../materials/dissolve"), nullptr) << "names stay inside the folder";
    std::string logged;
    // The sink is shared by the process and writes to the local string by reference, so it must be
    // taken out again before the string goes.
    Log::setSink([&](LogLevel, std::string_view message) { logged += std::string(message) + "\n"; });
    EXPECT_EQ(Assets::get<Material>("broken"), nullptr);
    Log::setSink(nullptr);
    EXPECT_NE(logged.find("broken.json"), std::string::npos) << logged;
    EXPECT_NE(logged.find("floats._cutoff"), std::string::npos) << logged;
}

TEST(MaterialTest, RefusesBadDocumentsNamingTheKey) {
    struct Row {
        const char* json;
        const char* mentions;
    };
    // Each row holds one mistake. The expected text includes the quotes round the key, and a
    // nested key is given as a dotted path, as in "floats._cutoff". The row with "shadr" also has
    // a valid shader, which leaves the unknown key as the only thing to refuse.
    const Row rows[] = {
        {R"({"color": [1, 1, 1]})", "\"shader\": missing"},
        {R"({"shader": ""})", "\"shader\""},
        {R"({"shader": "S", "color": [1, 1]})", "\"color\""},
        {R"({"shader": "S", "color": [1, "x", 1]})", "\"color\""},
        {R"({"shader": "S", "texture": 3})", "\"texture\""},
        {R"({"shader": "S", "floats": [1]})", "\"floats\""},
        {R"({"shader": "S", "floats": {"_cutoff": true}})", "\"floats._cutoff\""},
        {R"({"shader": "S", "shadr": "T"})", "\"shadr\": unknown key"},
        {R"([1, 2])", "expected an object"},
    };
    for (const Row& r : rows) {
        std::string e = readError(r.json);
        // The path given to fromJson must be in the message as well as the key, since the key
        // alone would not tell an author which file to open.
        EXPECT_NE(e.find("materials/m.json"), std::string::npos) << r.json << ": " << e;
        EXPECT_NE(e.find(r.mentions), std::string::npos) << r.json << ": " << e;
    }
    std::string error;
    testsupport::TempDir dir;
    // Text that is not JSON at all takes the same way out as a bad key: a null result and a
    // message in the error string, with no exception reaching the caller.
    std::ofstream(dir.path() / "bad.json") << "{ not json";
    EXPECT_EQ(Material::fromFile("bad", dir.path() / "bad.json", error), nullptr);
    EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
}

TEST(MaterialTest, PropertyIdsNameTheSameProperty) {
    // The test relies on no particular number, only on equal names giving equal ids and different
    // names different ones.
    const int cutoff = Material::propertyToId("_cutoff");
    EXPECT_EQ(Material::propertyToId("_cutoff"), cutoff);
    EXPECT_NE(Material::propertyToId("_Glossiness"), cutoff);
    auto m = Material::create("m");
    // Asking for an id adds no property to a material; only setFloat does.
    EXPECT_FALSE(m->hasProperty(cutoff));
    // Written by id and read by name, then the other way round, so both forms must reach the same
    // stored value.
    m->setFloat(cutoff, 0.75f);
    EXPECT_FLOAT_EQ(m->getFloat("_cutoff"), 0.75f);
    m->setFloat("_cutoff", 0.25f);
    EXPECT_FLOAT_EQ(m->getFloat(cutoff), 0.25f);
}

// ============================================================================================ renderers =====

TEST(RendererTest, OwnMaterialIsACopyMadeOnFirstAccess) {
    registerFxComponents();
    World world;
    auto asset = Material::create("dissolve", "Custom/Dissolve");
    asset->setFloat("_cutoff", 0);
    auto& a = world.createObject("BallA").addComponent<MeshRenderer>();
    auto& b = world.createObject("BallB").addComponent<MeshRenderer>();
    // Both renderers point at one object, so a write that reached the asset would show in each of
    // them.
    a.sharedMaterial = b.sharedMaterial = asset;

    // Has to be asked before the first material() call, because that call makes the copy.
    EXPECT_FALSE(a.hasInstance());
    a.material().setFloat("_cutoff", 0.6f);
    EXPECT_FLOAT_EQ(a.material().getFloat("_cutoff"), 0.6f);
    EXPECT_FLOAT_EQ(asset->getFloat("_cutoff"), 0) << "the asset is untouched";
    // This call gives the second renderer its own copy, taken from the asset after the first ball
    // was set to 0.6, and it still reads 0.
    EXPECT_FLOAT_EQ(b.material().getFloat("_cutoff"), 0) << "the other ball is untouched";
    EXPECT_EQ(&a.material(), &a.material()) << "one copy, made once";
    EXPECT_EQ(a.sharedMaterial.get(), &a.material()) << "the renderer now draws its copy";
    EXPECT_EQ(a.material().shader, "Custom/Dissolve");

    // Switching materials (dissolving with the dead material) gives a fresh copy of the new one.
    auto dead = Material::create("dead", "Custom/Dissolve");
    // Drops the earlier copy along with its 0.6; the next material() call copies the new material
    // instead.
    a.setMaterial(dead);
    EXPECT_FALSE(a.hasInstance());
    a.material().setFloat("_cutoff", 0.9f);
    // The 0.9 went to the copy, so the source has not even gained the property.
    EXPECT_FALSE(dead->hasProperty("_cutoff"));
    EXPECT_EQ(a.material().name, "dead (Instance)");

    auto& none = world.createObject("Bare").addComponent<MeshRenderer>();
    none.material().setFloat("_cutoff", 1);   // no material: a default one, never a crash
    EXPECT_TRUE(none.hasInstance());
}

TEST(RendererTest, CopiesOfAnObjectMakeTheirOwnInstances) {
    registerFxComponents();
    World world;
    auto asset = Material::create("spawn");
    auto& original = world.createObject("Ball").addComponent<MeshRenderer>();
    original.sharedMaterial = asset;
    original.material().setFloat("_cutoff", 0.3f);

    // By now the original draws its own copy with 0.3, while the asset has no "_cutoff" and would
    // read 0. Reading 0.3 below therefore shows that the new ball starts from the original's copy.
    auto* copy = world.instantiate(original.gameObject()).getComponent<MeshRenderer>();
    ASSERT_NE(copy, nullptr);
    // The new renderer must not take the original's copy for its own, or writing 0.8 through it
    // would change both balls.
    EXPECT_FALSE(copy->hasInstance());
    EXPECT_FLOAT_EQ(copy->material().getFloat("_cutoff"), 0.3f) << "it starts from what it was copied from";
    copy->material().setFloat("_cutoff", 0.8f);
    EXPECT_FLOAT_EQ(original.material().getFloat("_cutoff"), 0.3f) << "the balls dissolve apart";
}

TEST(AnimatorTest, FlagsReadFalseUntilSet) {
    World world;
    auto& anim = world.createObject("Door").addComponent<Animator>();
    EXPECT_FALSE(anim.getBool("isOpen"));
    anim.setBool("isOpen", true);
    EXPECT_TRUE(anim.getBool("isOpen"));
    EXPECT_FALSE(anim.getBool("isopen")) << "names are exact";
    anim.setBool("isOpen", false);
    EXPECT_FALSE(anim.getBool("isOpen"));
}

// ============================================================================== scene content, end to end =====

TEST_F(MaterialFiles, SceneContentSetsEveryEffectAndTheNextSceneStartsWithDefaultLight) {
    testsupport::HeadlessWorld hw;
    ContentLibrary library(dir.path());
    // The first function says which scene names the provider has and the second builds them. It
    // claims only "lit"; "plain" is registered in code, so the two loads take different routes.
    hw.world().setSceneProvider({[](std::string_view n) { return n == "lit"; },
                                 [&](World& w, std::string_view) {
                                     std::string error;
                                     bool ok = library.buildSceneJson(w, Json::parse(R"({"objects": [
        {"name": "Settings", "components": [{"type": "RenderSettings", "fields": {
            "ambientIntensity": 0.5, "reflectionIntensity": 0.4, "skybox": "sky"}}]},
        {"name": "Ball", "components": [
            {"type": "MeshRenderer", "fields": {"mesh": "Sphere", "material": "dissolve", "castShadows": false}},
            {"type": "Animator", "fields": {"parameters": {"run": true}}},
            {"type": "ParticleSystem", "fields": {"duration": 2, "loop": false, "playOnAwake": true,
                "rateOverTime": 0, "burstCount": 7, "shape": "Sphere", "collisionEnabled": true,
                "startColor": [1, 0, 0], "simulationSpace": "World"}}]}
    ]})"),
                                                                      "lit.json", error);
                                     // Checked inside the callback because the error string lives
                                     // only there; a failure then prints the reason and not just a
                                     // missing ball later on.
                                     EXPECT_TRUE(ok) << error;
                                     return ok;
                                 }});
    hw.world().registerScene("plain", [](World& w) { w.createObject("Nothing"); });
    hw.load("lit");

    EXPECT_FLOAT_EQ(RenderSettings::ambientIntensity, 0.5f);
    EXPECT_FLOAT_EQ(RenderSettings::reflectionIntensity, 0.4f);
    // Comparing pointers works because the cache hands out one object for each name, so the scene
    // and this call get the same material.
    EXPECT_EQ(RenderSettings::skybox, Assets::get<Material>("sky"));
    GameObject* ball = hw.find("Ball");
    ASSERT_NE(ball, nullptr);
    auto* r = ball->getComponent<MeshRenderer>();
    EXPECT_EQ(r->mesh, MeshKind::Sphere);
    EXPECT_FALSE(r->castShadows);
    EXPECT_EQ(r->sharedMaterial, Assets::get<Material>("dissolve"));
    EXPECT_TRUE(ball->getComponent<Animator>()->getBool("run"));
    auto* ps = ball->getComponent<ParticleSystem>();
    EXPECT_TRUE(ps->isPlaying());
    // With a rate of 0 the burst is the only source of particles, so the count is exactly 7.
    EXPECT_EQ(ps->particleCount(), 7);
    EXPECT_EQ(ps->particles()[0].color, (Color{1, 0, 0, 1}));
    // Half a second lies within the 2 second duration, so the system, which does not loop, has not
    // reached its end. The tolerance below allows for rounding as frame times add up.
    hw.seconds(0.5);
    EXPECT_NEAR(ps->time(), 0.5f, 1e-3f) << "the game advances particles each frame";

    // The lightning hazard leaves the light dimmed; the next scene must not inherit it.
    RenderSettings::ambientIntensity = -0.005f;
    // The settings are static and belong to no world object, so they would outlive the old scene
    // unless loading put them back. The ball and its components are not used after this point.
    hw.load("plain");
    EXPECT_FLOAT_EQ(RenderSettings::ambientIntensity, 1);
    EXPECT_FLOAT_EQ(RenderSettings::reflectionIntensity, 1);
    EXPECT_EQ(RenderSettings::skybox, nullptr);
}

TEST_F(MaterialFiles, BadEffectFieldsInContentAreErrorsNamingTheField) {
    testsupport::HeadlessWorld hw;
    ContentLibrary library(dir.path());
    struct Row {
        const char* component;
        const char* fields;
        const char* mentions;
    };
    // The material row is a valid string that names no file, so it fails on lookup; the others
    // fail on the value itself, such as the number 1 where a flag must be true or false.
    const Row rows[] = {
        {"MeshRenderer", R"({"mesh": "Teapot"})", "mesh"},
        {"MeshRenderer", R"({"material": "nothing"})", "unresolved material"},
        {"ParticleSystem", R"({"shape": "Donut"})", "shape"},
        {"Animator", R"({"parameters": {"run": 1}})", "run"},
    };
    for (const Row& r : rows) {
        // Wraps the row in the smallest scene that can hold it. The first row becomes one object
        // "X" with a MeshRenderer whose fields are {"mesh": "Teapot"}; the closing text ends the
        // component, its list, the object, the object list and the document.
        std::string doc = std::string(R"({"objects": [{"name": "X", "components": [{"type": ")") + r.component +
                          R"(", "fields": )" + r.fields + "}]}]}";
        std::string error;
        // Calls the library directly, without a provider or a scene load, so the result and the
        // message can be checked here.
        EXPECT_FALSE(library.buildSceneJson(hw.world(), Json::parse(doc), "bad.json", error)) << doc;
        EXPECT_NE(error.find(r.mentions), std::string::npos) << error;
        EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
    }
}
