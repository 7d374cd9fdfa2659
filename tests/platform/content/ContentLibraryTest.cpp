/*
 * Builds scenes and templates from JSON and checks the objects that result, or the error text when
 * the content is wrong. The fixture gives its tests a content folder with one template, a library
 * reading that folder and a headless world to build into. Scene text goes through the library into
 * the world, and the tests then wake the new roots themselves before looking at component fields.
 * The last test leaves the fixture aside and runs the library over the game's own content folder.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/Registration.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/TestComponents.h"
#include "support/HeadlessWorld.h"

using namespace platform;
using coretest::Linker;
using coretest::Recorder;

namespace {

class ContentLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        coretest::registerTestComponents();
        // The folders must exist before write is called: std::ofstream creates no directories, and
        // its failure here would pass unnoticed.
        std::filesystem::create_directories(dir.path() / "scenes");
        std::filesystem::create_directories(dir.path() / "prefabs");
        write("prefabs/Dialog.json", R"({
            "name": "Dialog", "tag": "dialog",
            "components": [{"type": "TestLinker", "fields": {"target": {"ref": "Header"}, "text": "dialog"}}],
            "children": [{"name": "Header", "components": [{"type": "TestRecorder", "fields": {"label": "hdr"}}]}]
        })");
    }
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file, so the library can read it straight after the call.
    void write(const std::string& rel, const std::string& text) { std::ofstream(dir.path() / rel) << text; }
    // For scenes that must fail. EXPECT_FALSE is used because gtest's ASSERT macros can't be used
    // in a function that returns a value; the error text still reaches the caller if the build
    // wrongly succeeds.
    std::string buildError(const std::string& sceneJson) {
        std::string error;
        EXPECT_FALSE(library.buildSceneJson(hw.world(), Json::parse(sceneJson), "test.json", error));
        return error;
    }

    testsupport::TempDir dir;
    // Declared after dir because members are initialised in declaration order and this one takes
    // its root from dir.path().
    ContentLibrary library{dir.path()};
    testsupport::HeadlessWorld hw;
};

TEST_F(ContentLibraryTest, SceneFieldsOfEveryKindAndForwardReferences) {
    std::string error;
    // Holder comes first but points at objects listed after it, so references can only be settled
    // once the later objects exist. "Later/Inner" is a path from a root down to its child.
    ASSERT_TRUE(library.buildSceneJson(hw.world(), Json::parse(R"({"objects": [
        {"name": "Holder", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
         "components": [{"type": "TestLinker", "fields": {
            "target": {"ref": "Later/Inner"}, "recorder": {"ref": "Later/Inner"},
            "targets": [{"ref": "Later"}, null], "count": 4, "speed": 2.5, "flag": true, "text": "hi",
            "offset": [1, 0, -1], "tint": [0, 0.321, 0.452], "numbers": [3, 2, 1]}}]},
        {"name": "Later", "tag": "checkpoint", "active": false,
         "children": [{"name": "Inner", "components": [{"type": "TestRecorder"}]}]}
    ]})"), "test.json", error)) << error;
    // Building alone does not finish the job: the test brings each parentless object to life here,
    // and children come along with their root.
    for (const auto& r : hw.world().sceneRoots()) {
        if (!r->transform().parent()) hw.world().bringToLife(*r);
    }
    GameObject* holder = hw.find("Holder");
    ASSERT_NE(holder, nullptr);
    Linker* l = holder->getComponent<Linker>();
    EXPECT_EQ(l->target->name, "Inner");
    // The same ref text fills two kinds of field: target receives the object itself, recorder the
    // Recorder component found on it.
    EXPECT_EQ(l->recorder.get(), l->target->getComponent<Recorder>());
    // The null entry keeps its place in the list as an empty handle, so the size is 2 and not 1.
    EXPECT_EQ(l->targets.size(), 2u);
    EXPECT_FALSE(l->targets[1]);
    EXPECT_EQ(l->count, 4);
    EXPECT_FLOAT_EQ(l->speed, 2.5f);
    EXPECT_TRUE(l->flag);
    // The scene gives three numbers for the tint; the missing alpha must come out as 1.
    EXPECT_EQ(l->tint, (Color{0, 0.321f, 0.452f, 1}));
    EXPECT_EQ(l->numbers, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(holder->transform().localScale(), (Vec3{2, 2, 2}));
    // A turn of 90 degrees about y swings the forward axis onto +x. The tolerance absorbs rounding
    // in the rotation.
    EXPECT_NEAR(holder->transform().forward().x, 1.0f, 1e-5f);
    EXPECT_EQ(hw.find("Later"), nullptr) << "created inactive";
}

TEST_F(ContentLibraryTest, PlacedTemplateKeepsItsNameAndTakesOverrides) {
    std::string error;
    // Overrides are nested three deep: object within the template, component type, field. Only the
    // named fields change, so count becomes 9 while text keeps the template's "dialog".
    ASSERT_TRUE(library.buildSceneJson(hw.world(), Json::parse(R"({"objects": [
        {"prefab": "Dialog", "position": [0, 5, 0],
         "set": {"": {"TestLinker": {"count": 9}}, "Header": {"TestRecorder": {"label": "placed"}}}}
    ]})"), "test.json", error)) << error;
    // The world had no failed or later builds in between, so the newest root is the placed copy.
    GameObject& placed = *hw.world().sceneRoots().back();
    hw.world().bringToLife(placed);
    EXPECT_EQ(placed.name, "Dialog");
    EXPECT_EQ(placed.tag, "dialog");
    Linker* l = placed.getComponent<Linker>();
    EXPECT_EQ(l->count, 9);
    EXPECT_EQ(l->text, "dialog");
    // The template's inner reference to Header must be redirected to the copy's own child;
    // pointing at the template's Header would make every placed dialog share one target.
    EXPECT_EQ(l->target.get(), &placed.transform().child(0).gameObject()) << "points into the copy";
    EXPECT_EQ(l->target->getComponent<Recorder>()->label, "placed");
}

TEST_F(ContentLibraryTest, ErrorsNameTheFileTheObjectAndTheField) {
    struct Row {
        const char* scene;
        const char* mustMention;
    };
    // Each scene has a single mistake, paired with a fragment its message must contain. Misspelt
    // keys such as "cuont" have to be refused, not skipped, and a fault in a nested object is
    // reported by its path, "A/B".
    const Row rows[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "NoSuchThing"}]}]})", "unknown component \"NoSuchThing\""},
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
    };
    for (const Row& r : rows) {
        // All rows share one world, so the count is taken afresh for each row; a root left over
        // from one row then fails that row alone.
        std::size_t rootsBefore = hw.world().sceneRoots().size();
        std::string error = buildError(r.scene);
        EXPECT_NE(error.find("test.json"), std::string::npos) << error;
        EXPECT_NE(error.find(r.mustMention), std::string::npos) << "wanted: " << r.mustMention << "\n got: " << error;
        EXPECT_EQ(hw.world().sceneRoots().size(), rootsBefore) << "a failed scene leaves nothing behind";
    }
}

TEST_F(ContentLibraryTest, BrokenTemplateIsReportedAndNotKept) {
    write("prefabs/Bad.json", R"({"name": "Bad", "components": [{"type": "TestLinker", "fields": {"target": {"ref": "X"}}}]})");
    std::string error;
    EXPECT_EQ(library.loadTemplate(hw.world(), "Bad", error), nullptr);
    EXPECT_NE(error.find("Bad.json"), std::string::npos) << error;
    // A template that failed to load must not stay registered in the world, or a later lookup
    // would hand out the half-built object.
    EXPECT_EQ(hw.world().findLoadedTemplate("Bad"), nullptr);
    EXPECT_EQ(library.loadTemplate(hw.world(), "../etc/passwd", error), nullptr) << "names are not paths";
}

// Every scene and template the game ships must load: no unknown component, field or reference.
TEST(ContentCheck, EveryShippedSceneAndTemplateLoads) {
    testsupport::HeadlessWorld hw;
    ContentLibrary shipped(ContentLibrary::defaultRoot());
    // Without this check an empty or misplaced content folder would give an empty problem list and
    // the test would pass having loaded nothing.
    ASSERT_FALSE(shipped.sceneNames().empty()) << "no scenes found under " << shipped.root();
    std::vector<std::string> problems = shipped.checkAll(hw.world());
    // Each problem becomes its own failure, so one run lists all that checkAll returned.
    for (const std::string& p : problems) ADD_FAILURE() << p;
}

} // namespace
