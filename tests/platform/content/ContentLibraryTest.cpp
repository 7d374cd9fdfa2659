/*
 * Builds scenes and templates from JSON held in the tests and checks the objects, references and
 * error texts that come out. The fixture writes template files into a temporary folder, and a
 * library rooted there builds into a headless world. Some tests call buildSceneJson directly and
 * read the new roots; the last one installs the library in the world and loads scenes by name, so
 * that replacing a scene is covered too. Between these, ContentCheck runs the library over the
 * shipped content instead of the temporary folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "app/Registration.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Log.h"
#include "platform/core/TestComponents.h"
#include "support/HeadlessWorld.h"

using namespace platform;
using coretest::Linker;
using coretest::Recorder;

namespace {

class ContentLibraryTest : public ::testing::Test {
protected:
    // Runs after the members are constructed, so the library already exists while its folder is
    // still empty. The templates written here are found because files are read when a scene or
    // template asks for them.
    void SetUp() override {
        coretest::registerTestComponents();
        std::filesystem::create_directories(dir.path() / "scenes");
        std::filesystem::create_directories(dir.path() / "prefabs");
        write("prefabs/Dialog.json", R"({
            "name": "Dialog", "tag": "dialog",
            "components": [{"type": "TestLinker", "fields": {"target": {"ref": "Header"}, "text": "dialog"}}],
            "children": [{"name": "Header", "components": [{"type": "TestRecorder", "fields": {"label": "hdr"}}]}]
        })");
        // A template wired to objects of whatever scene places it.
        write("prefabs/Hud.json", R"({
            "name": "Hud",
            "components": [{"type": "TestLinker", "fields": {
                "target": {"sceneRef": "Canvas/Bar"}, "recorder": {"sceneRef": "Canvas/Bar"},
                "targets": [{"sceneRef": "Canvas"}, null, {"sceneRef": "Canvas/Bar"}], "count": 3}}],
            "children": [{"name": "Inner"}, {"name": "Gauge", "components": [
                {"type": "TestRecorder"}, {"type": "TestLinker", "fields": {"target": {"sceneRef": "Canvas"}}}]}]
        })");
        // One list mixing a scene reference with a reference inside the template. It is expected
        // to fail, and only the error table places it.
        write("prefabs/Mixed.json", R"({"name": "Mixed", "components": [{"type": "TestLinker", "fields": {
            "targets": [{"sceneRef": "Canvas"}, {"ref": ""}]}}]})");
    }
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // next call reads it. An existing file is replaced. The parent folder must already exist,
    // because ofstream creates none.
    void write(const std::string& rel, const std::string& text) { std::ofstream(dir.path() / rel) << text; }
    // For scenes that must fail. The text is returned even if the build unexpectedly succeeds,
    // since EXPECT_FALSE only records the failure and the caller's own checks still run.
    std::string buildError(const std::string& sceneJson) {
        std::string error;
        EXPECT_FALSE(library.buildSceneJson(hw.world(), Json::parse(sceneJson), "test.json", error));
        return error;
    }

    // The order of these members matters: the library takes its root from dir, so dir must come
    // first. Destruction runs backwards, so the world and its objects go before the library, and
    // the folder goes last.
    testsupport::TempDir dir;
    ContentLibrary library{dir.path()};
    testsupport::HeadlessWorld hw;
};

// Holder refers to objects listed after it, so a reference cannot be resolved while its own object
// is being read; the targets have to exist first.
TEST_F(ContentLibraryTest, SceneFieldsOfEveryKindAndForwardReferences) {
    std::string error;
    ASSERT_TRUE(library.buildSceneJson(hw.world(), Json::parse(R"({"objects": [
        {"name": "Holder", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
         "components": [{"type": "TestLinker", "fields": {
            "target": {"ref": "Later/Inner"}, "recorder": {"ref": "Later/Inner"},
            "targets": [{"ref": "Later"}, null], "count": 4, "speed": 2.5, "flag": true, "text": "hi",
            "offset": [1, 0, -1], "tint": [0, 0.321, 0.452], "numbers": [3, 2, 1]}}]},
        {"name": "Later", "tag": "checkpoint", "active": false,
         "children": [{"name": "Inner", "components": [{"type": "TestRecorder"}]}]}
    ]})"),
                                       "test.json", error))
        << error;
    // The scene is built directly here, not through loadSceneNow, so the test brings the roots to
    // life itself before it searches for them by name.
    for (const auto& r : hw.world().sceneRoots()) {
        if (!r->transform().parent()) hw.world().bringToLife(*r);
    }
    GameObject* holder = hw.find("Holder");
    ASSERT_NE(holder, nullptr);
    Linker* l = holder->getComponent<Linker>();
    EXPECT_EQ(l->target->name, "Inner");
    // The JSON names an object in both fields. A field that holds a component receives that
    // object's component of the fitting type, here the Recorder on Inner.
    EXPECT_EQ(l->recorder.get(), l->target->getComponent<Recorder>());
    EXPECT_EQ(l->targets.size(), 2u);
    // A null entry keeps its place in the list as an empty handle, so the size stays 2 and later
    // entries would not move up.
    EXPECT_FALSE(l->targets[1]);
    EXPECT_EQ(l->count, 4);
    EXPECT_FLOAT_EQ(l->speed, 2.5f);
    EXPECT_TRUE(l->flag);
    // Three numbers are enough for a colour; the missing alpha becomes 1.
    EXPECT_EQ(l->tint, (Color{0, 0.321f, 0.452f, 1}));
    EXPECT_EQ(l->numbers, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(holder->transform().localScale(), (Vec3{2, 2, 2}));
    // Angles are in degrees. A quarter turn about y takes forward from +z to +x: sin 90 = 1 for x,
    // cos 90 = 0 for z. The scale of 2 does not lengthen it, and the tolerance covers float
    // rounding.
    EXPECT_NEAR(holder->transform().forward().x, 1.0f, 1e-5f);
    // The search by name skips inactive objects, yet Holder's reference to Inner below this same
    // object was resolved above. References in a scene do not depend on the target being active.
    EXPECT_EQ(hw.find("Later"), nullptr) << "created inactive";
}

// The keys of "set" are paths inside the placed copy: the empty path is its root and "Header" its
// child. Under each path come a component type and the fields to change.
TEST_F(ContentLibraryTest, PlacedTemplateKeepsItsNameAndTakesOverrides) {
    std::string error;
    ASSERT_TRUE(library.buildSceneJson(hw.world(), Json::parse(R"({"objects": [
        {"prefab": "Dialog", "position": [0, 5, 0],
         "set": {"": {"TestLinker": {"count": 9}}, "Header": {"TestRecorder": {"label": "placed"}}}}
    ]})"),
                                       "test.json", error))
        << error;
    GameObject& placed = *hw.world().sceneRoots().back();
    hw.world().bringToLife(placed);
    EXPECT_EQ(placed.name, "Dialog");
    EXPECT_EQ(placed.tag, "dialog");
    Linker* l = placed.getComponent<Linker>();
    EXPECT_EQ(l->count, 9);
    // Only count was overridden on this component, so text still has the template's value. An
    // override replaces single fields, not the whole component.
    EXPECT_EQ(l->text, "dialog");
    EXPECT_EQ(l->target.get(), &placed.transform().child(0).gameObject()) << "points into the copy";
    EXPECT_EQ(l->target->getComponent<Recorder>()->label, "placed");
}

TEST_F(ContentLibraryTest, ErrorsNameTheFileTheObjectAndTheField) {
    struct Row {
        const char* scene;
        const char* mustMention;
    };
    // The misspelt names "cuont" and "posiiton" are deliberate. Correcting them would make those
    // scenes valid and the rows would fail. Each row holds one mistake, so the wanted text can
    // only come from that one.
    const Row rows[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "NoSuchThing"}]}]})",
         "unknown component \"NoSuchThing\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "TestLinker", "fields": {"cuont": 1}}]}]})",
         "unknown field \"cuont\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "TestLinker", "fields": {"target": {"ref": "Nope"}}}]}]})",
         "unresolved reference to object \"Nope\""},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "TestLinker", "fields": {"count": "x"}}]}]}]})",
         "object \"A/B\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "TestLinker", "fields": {"target": {"prefab": "Gone"}}}]}]})",
         "unresolved reference to template \"Gone\""},
        {R"({"objects": [{"name": "A", "posiiton": [0, 0, 0]}]})", "unknown key \"posiiton\""},
        {R"({"objects": [{"prefab": "Missing"}]})", "no template named \"Missing\""},
        {R"({"things": []})", "a scene is"},
        {R"({"objects": [{"name": "A", "components": [{"type": "TestLinker", "fields": {"target": {"sceneRef": "A"}}}]}]})",
         "\"sceneRef\" is for templates"},
        {R"({"objects": [{"prefab": "Mixed"}]})", "holds both \"ref\" and \"sceneRef\""},
        // Placed where the scene has no such object: the error says which placement and which template.
        {R"({"objects": [{"prefab": "Hud", "name": "Hud 2"}, {"name": "Canvas"}]})",
         "object \"Hud 2\" (from the template \"Hud\"): field \"recorder\" of TestLinker: unresolved reference to "
         "object \"Canvas/Bar\""},
    };
    for (const Row& r : rows) {
        // All rows share one world, so the count is taken anew before each build and compared with
        // itself afterwards, not with zero.
        std::size_t rootsBefore = hw.world().sceneRoots().size();
        std::string error = buildError(r.scene);
        // The file named is the scene passed to the build, even in the rows where the trouble
        // comes from a template, such as Mixed or Hud.
        EXPECT_NE(error.find("test.json"), std::string::npos) << error;
        EXPECT_NE(error.find(r.mustMention), std::string::npos) << "wanted: " << r.mustMention << "\n got: " << error;
        EXPECT_EQ(hw.world().sceneRoots().size(), rootsBefore) << "a failed scene leaves nothing behind";
    }
}

// Each placement wires its copy to its own scene's objects; the template itself stays unwired, and a
// placement's "set" still has the last word.
TEST_F(ContentLibraryTest, SceneReferencesOfATemplateAreSetByEachPlacement) {
    // Builds a scene and returns just the roots this call added, in the order of the scene's list.
    // Earlier scenes stay in the same world, so the loop starts at the old count: with 4 roots
    // before and 6 after, it returns those at 4 and 5.
    auto build = [&](const char* scene) {
        std::string error;
        std::size_t before = hw.world().sceneRoots().size();
        EXPECT_TRUE(library.buildSceneJson(hw.world(), Json::parse(scene), "test.json", error)) << error;
        std::vector<GameObject*> made;
        for (std::size_t i = before; i < hw.world().sceneRoots().size(); ++i)
            made.push_back(hw.world().sceneRoots()[i].get());
        return made;
    };
    // The placement comes before the objects it names, and the template is placed twice.
    std::vector<GameObject*> first = build(R"({"objects": [
        {"prefab": "Hud", "name": "Hud A"},
        {"prefab": "Hud", "name": "Hud B", "set": {"": {"TestLinker": {"target": {"ref": "Elsewhere"}}}}},
        {"name": "Canvas", "children": [{"name": "Bar", "components": [{"type": "TestRecorder"}]}]},
        {"name": "Elsewhere"}
    ]})");
    // The lines below index the roots by position: 0 and 1 are the two copies of Hud, 2 is Canvas
    // and 3 is Elsewhere. A fatal check stops the test before a short list is indexed.
    ASSERT_EQ(first.size(), 4u);
    GameObject& canvas = *first[2];
    GameObject& bar = canvas.transform().child(0).gameObject();
    for (GameObject* hud : {first[0], first[1]}) {
        SCOPED_TRACE(hud->name);
        Linker* l = hud->getComponent<Linker>();
        // This holds for Hud B as well. Its "set" replaces target alone, so recorder is still
        // wired from the template's scene reference.
        EXPECT_EQ(l->recorder.get(), bar.getComponent<Recorder>());
        ASSERT_EQ(l->targets.size(), 3u);
        EXPECT_EQ(l->targets[0].get(), &canvas);
        EXPECT_FALSE(l->targets[1]);
        EXPECT_EQ(l->targets[2].get(), &bar);
        EXPECT_EQ(l->count, 3) << "the template's own fields come with the copy";
        EXPECT_EQ(hud->transform().child(1).gameObject().getComponent<Linker>()->target.get(), &canvas)
            << "a child's component, found by its position in the copy";
    }
    EXPECT_EQ(first[0]->getComponent<Linker>()->target.get(), &bar);
    EXPECT_EQ(first[1]->getComponent<Linker>()->target.get(), first[3]) << "the placement's set wins";

    // The template, loaded once, wires a copy in another scene to that scene's objects.
    std::vector<GameObject*> second = build(R"({"objects": [
        {"name": "Canvas", "children": [{"name": "Bar", "components": [{"type": "TestRecorder"}]}]},
        {"prefab": "Hud"}
    ]})");
    ASSERT_EQ(second.size(), 2u);
    // The first scene's Canvas/Bar is still in this world under the same path. Getting the second
    // one shows that a scene reference is looked up among the objects of the scene being built,
    // not across the world.
    EXPECT_EQ(second[1]->getComponent<Linker>()->target.get(), &second[0]->transform().child(0).gameObject());

    std::string error;
    GameObject* hud = library.loadTemplate(hw.world(), "Hud", error);
    ASSERT_NE(hud, nullptr) << error;
    EXPECT_FALSE(hud->getComponent<Linker>()->target) << "the template itself names no scene";
}

// A template placed inside a template passes its scene references on to the scene; the outer template may
// wire one into itself instead, or name another object of the scene.
TEST_F(ContentLibraryTest, SceneReferencesOfANestedTemplateComeFromTheScene) {
    // Panel has a Canvas/Bar of its own, with the same path as the one in the scene. A lookup in
    // the wrong place would therefore find an object without any error, and only comparing
    // pointers can tell the two apart.
    write("prefabs/Panel.json", R"({"name": "Panel", "children": [
        {"name": "Canvas", "children": [{"name": "Bar", "components": [{"type": "TestRecorder"}]}]},
        {"prefab": "Hud", "name": "Panel Hud", "set": {"": {"TestLinker": {"target": {"ref": "Canvas/Bar"}}},
                                                   "Gauge": {"TestLinker": {"target": {"sceneRef": "Frame"}}}}}]})");
    std::string error;
    ASSERT_TRUE(library.buildSceneJson(hw.world(), Json::parse(R"({"objects": [
        {"prefab": "Panel", "name": "One"}, {"prefab": "Panel", "name": "Two"},
        {"name": "Frame"}, {"name": "Canvas", "children": [{"name": "Bar", "components": [{"type": "TestRecorder"}]}]}
    ]})"),
                                       "test.json", error))
        << error;
    const auto& roots = hw.world().sceneRoots();
    ASSERT_GE(roots.size(), 4u);
    // Positions are counted from the end of the roots: 4 back is One, 3 back is Two, 2 back is
    // Frame and the last is the scene's Canvas.
    GameObject& frame = *roots[roots.size() - 2];
    GameObject& sceneBar = roots.back()->transform().child(0).gameObject();
    for (std::size_t i : {4u, 3u}) {
        GameObject& panel = *roots[roots.size() - i];
        SCOPED_TRACE(panel.name);
        GameObject& hud = panel.transform().child(1).gameObject();
        Linker* l = hud.getComponent<Linker>();
        EXPECT_EQ(l->target.get(), &panel.transform().child(0).child(0).gameObject()) << "into its own copy";
        // Panel's "set" leaves recorder alone, so the scene reference inside Hud goes past Panel's
        // own Canvas/Bar to the one in the scene.
        EXPECT_EQ(l->recorder.get(), sceneBar.getComponent<Recorder>()) << "passed on to the scene";
        // Gauge asks for Canvas in its own template. The outer template replaces that with another
        // scene reference, which is again resolved by the scene that places the panel.
        EXPECT_EQ(hud.transform().child(1).gameObject().getComponent<Linker>()->target.get(), &frame);
    }
}

// The template is parsed and its component is known; it fails only at the reference to X, which
// names nothing inside it. By then an object may be partly made, so the test also checks that the
// world does not list it as loaded.
TEST_F(ContentLibraryTest, BrokenTemplateIsReportedAndNotKept) {
    write("prefabs/Bad.json",
          R"({"name": "Bad", "components": [{"type": "TestLinker", "fields": {"target": {"ref": "X"}}}]})");
    std::string error;
    EXPECT_EQ(library.loadTemplate(hw.world(), "Bad", error), nullptr);
    EXPECT_NE(error.find("Bad.json"), std::string::npos) << error;
    EXPECT_EQ(hw.world().findLoadedTemplate("Bad"), nullptr);
    EXPECT_EQ(library.loadTemplate(hw.world(), "../etc/passwd", error), nullptr) << "names are not paths";
}

// Every scene and template the game ships must load: no unknown component, field or reference.
TEST(ContentCheck, EveryShippedSceneAndTemplateLoads) {
    testsupport::HeadlessWorld hw;
    ContentLibrary shipped(ContentLibrary::defaultRoot());
    // A wrong or empty folder would give checkAll nothing to complain about, and the test would
    // pass without checking a thing. Demanding at least one scene first rules that out.
    ASSERT_FALSE(shipped.sceneNames().empty()) << "no scenes found under " << shipped.root();
    std::vector<std::string> problems = shipped.checkAll(hw.world());
    // Each problem becomes a failure of its own, so one run lists them all instead of stopping at
    // the first.
    for (const std::string& p : problems) ADD_FAILURE() << p;
}

}   // namespace

// A scene or template file that cannot be built never tears down the scene the player is in: the new scene is
// built first, and on failure the old one stays, alive and under its own name, with the reason in the log.
TEST_F(ContentLibraryTest, ASceneThatCannotBeBuiltLeavesThePlayerInTheCurrentScene) {
    // Connects the library to the world before the first load by name; from here on "good" stands
    // for scenes/good.json.
    library.install(hw.world());
    write("scenes/good.json",
          R"({"objects": [{"name": "Here", "components": [{"type": "TestRecorder", "fields": {"label": "here"}}]}]})");
    write("scenes/badfield.json",
          R"({"objects": [{"name": "New", "components": [{"type": "TestRecorder", "fields": {"lable": "x"}}]}]})");
    // The first object of this scene is valid and the second needs a template that cannot be
    // built. The failure thus comes after work has begun, and the check for "New" shows that the
    // finished part does not stay behind.
    write("scenes/badtemplate.json", R"({"objects": [{"name": "New"}, {"prefab": "Broken"}]})");
    write("prefabs/Broken.json", R"({"name": "Broken", "components": [{"type": "NoSuchThing"}]})");
    write("scenes/notjson.json", R"({"objects": [)");
    ASSERT_TRUE(hw.world().loadSceneNow("good"));
    std::vector<std::string> errors;
    // Keeps error messages only, so a warning or note logged later cannot take the place of the
    // last error checked below.
    Log::setSink([&](LogLevel level, std::string_view m) {
        if (level == LogLevel::Error) errors.emplace_back(m);
    });
    for (const char* bad : {"badfield", "badtemplate", "notjson"}) {
        SCOPED_TRACE(bad);
        errors.clear();
        // The frame run at the end of the previous turn writes Here's update calls to the journal.
        // Without clearing it, the check for an empty journal would fail from the second scene on.
        Recorder::journal().clear();
        EXPECT_FALSE(hw.world().loadSceneNow(bad));
        EXPECT_EQ(hw.world().activeSceneName(), "good");
        ASSERT_NE(hw.world().find("Here"), nullptr) << "the old scene is still there";
        EXPECT_EQ(hw.world().find("New"), nullptr);
        // Here is the only root of the good scene, so a count of 1 means that no part of the
        // failed scene was left among the roots, active or not.
        EXPECT_EQ(hw.world().sceneRoots().size(), 1u);
        EXPECT_TRUE(Recorder::journal().empty()) << "nothing of the old scene was disabled or destroyed";
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors.back().find("staying in \"good\""), std::string::npos) << errors.back();
        // A load asked for during play (a button) stays the same way at the end of the frame.
        hw.world().loadScene(bad);
        // loadScene only asks for the change; the frame carries it out. Without this step the
        // checks below would pass before the load had been tried.
        hw.frames(1);
        EXPECT_EQ(hw.world().activeSceneName(), "good");
        EXPECT_NE(hw.world().find("Here"), nullptr);
    }
    Log::setSink({});
    // A good scene still replaces it, the old one going with its callbacks.
    write("scenes/next.json", R"({"objects": [{"name": "There"}]})");
    // Cleared so that the onDestroy found below belongs to this load. The entry starts with "here"
    // because that is the label the scene file gave the Recorder.
    Recorder::journal().clear();
    EXPECT_TRUE(hw.world().loadSceneNow("next"));
    EXPECT_EQ(hw.world().find("Here"), nullptr);
    EXPECT_NE(hw.world().find("There"), nullptr);
    EXPECT_NE(std::find(Recorder::journal().begin(), Recorder::journal().end(), "here.onDestroy"),
              Recorder::journal().end());
}
