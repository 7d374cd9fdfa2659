/*
 * Tests how a world copies templates, swaps scenes and looks objects up. The fixture gives each
 * test its own headless world, but the recorder journal is one static list for the whole process.
 * A requested scene load is carried out at the end of a frame, so those tests run a frame before
 * they check the outcome. The lookup tests build a small tree by hand and change it between
 * queries.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "support/HeadlessWorld.h"
#include "platform/core/TestComponents.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

using namespace platform;
using coretest::Linker;
using coretest::Recorder;

namespace {

class TemplateAndSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        coretest::registerTestComponents();
        // The journal outlives each test, so entries left by an earlier one would break the exact
        // comparison in the scene load test.
        Recorder::journal().clear();
    }
    testsupport::HeadlessWorld hw;
};

TEST_F(TemplateAndSceneTest, CopiesRemapReferencesIntoTheirOwnTree) {
    World& w = hw.world();
    GameObject& outside = w.createObject("Outside");
    GameObject& tmpl = w.createTemplate("alertDialog");
    // As the template's first child, the header is what child(0) of a copy is expected to
    // correspond to further down.
    GameObject& header = w.createUnborn("Header", &tmpl.transform());
    Recorder& rec = header.addComponent<Recorder>();
    rec.label = "tmpl";
    Linker& link = tmpl.addComponent<Linker>();
    link.target = &header;
    link.recorder = &rec;
    // One reference into the template and one out of it sit in the same list, so remapping has to
    // be decided element by element.
    link.targets = {&header, &outside};
    link.count = 3;
    EXPECT_TRUE(Recorder::journal().empty()) << "templates never come to life";

    GameObject& a = w.instantiate(tmpl, Vec3{1, 2, 3}, Quat::identity());
    GameObject& b = w.instantiate(tmpl);
    EXPECT_EQ(a.name, "alertDialog(Clone)");
    EXPECT_EQ(a.transform().position(), (Vec3{1, 2, 3}));
    // With two copies alive, a reference that was remapped into the wrong copy shows up as well as
    // one left pointing at the template.
    for (GameObject* copy : {&a, &b}) {
        Linker* l = copy->getComponent<Linker>();
        ASSERT_NE(l, nullptr);
        GameObject* copiedHeader = &copy->transform().child(0).gameObject();
        EXPECT_EQ(l->target.get(), copiedHeader);
        EXPECT_EQ(l->recorder.get(), copiedHeader->getComponent<Recorder>());
        EXPECT_EQ(l->targets[0].get(), copiedHeader);
        EXPECT_EQ(l->targets[1].get(), &outside) << "references outside the template stay as they are";
        EXPECT_EQ(l->count, 3);
    }
    EXPECT_NE(a.getComponent<Linker>()->target.get(), b.getComponent<Linker>()->target.get());
    EXPECT_EQ(link.target.get(), &header) << "the template itself is untouched";
    EXPECT_EQ(w.find("alertDialog(Clone)"), &a);
    EXPECT_EQ(w.find("alertDialog"), nullptr) << "templates are not scene objects";
}

TEST_F(TemplateAndSceneTest, CopyWakesAfterItIsPlaced) {
    struct Where : Component {
        // The start value is neither the origin nor the requested place, so a failure tells an
        // awake that never ran from one that ran before the copy was placed.
        Vec3 atAwake{-1, -1, -1};
        void awake() override { atAwake = transform().position(); }
    };
    ComponentRegistry::instance().add<Where>("TestWhere");
    GameObject& tmpl = hw.world().createTemplate("Ball");
    tmpl.addComponent<Where>();
    GameObject& g = hw.world().instantiate(tmpl, Vec3{5, 0, 0}, Quat::identity());
    EXPECT_EQ(g.getComponent<Where>()->atAwake, (Vec3{5, 0, 0}));
}

TEST_F(TemplateAndSceneTest, SceneLoadDestroysTheOldSceneButKeepsKeptObjects) {
    World& w = hw.world();
    // The objects are made unborn so that their hooks wait until the builder has finished. The
    // label is set after addComponent, yet the journal must read "level.awake" and not "?.awake".
    w.registerScene("one", [](World& world) {
        GameObject& g = world.createUnborn("Level");
        g.addComponent<Recorder>().label = "level";
        GameObject& music = world.createUnborn("Music");
        music.tag = "menuplayer";
        music.addComponent<Recorder>().label = "music";
    });
    w.registerScene("two", [](World& world) { world.createUnborn("Menu"); });
    hw.load("one");
    // Being an exact list, this also requires that no start or update has run by the time load
    // returns, and that one object is enabled before the next one wakes.
    EXPECT_EQ(Recorder::journal(),
              (std::vector<std::string>{"level.awake", "level.onEnable", "music.awake", "music.onEnable"}));
    w.dontDestroyOnLoad(*w.find("Music"));
    // From here on the journal holds only what the second load and its frame cause.
    Recorder::journal().clear();

    w.loadScene("two");
    EXPECT_NE(w.find("Level"), nullptr) << "loads wait for the end of the frame";
    hw.frames(1);
    EXPECT_EQ(w.activeSceneName(), "two");
    EXPECT_EQ(w.find("Level"), nullptr);
    EXPECT_NE(w.find("Menu"), nullptr);
    EXPECT_NE(w.findWithTag("menuplayer"), nullptr) << "kept objects survive the load";
    auto& j = Recorder::journal();
    // The entries are searched for instead of comparing the whole list, since a frame may also
    // write start and update hooks.
    EXPECT_NE(std::find(j.begin(), j.end(), "level.onDestroy"), j.end());
    EXPECT_EQ(std::find(j.begin(), j.end(), "music.onDestroy"), j.end());
}

TEST_F(TemplateAndSceneTest, UnknownSceneIsLoggedAndIgnored) {
    World& w = hw.world();
    w.registerScene("here", [](World& world) { world.createUnborn("Stay"); });
    hw.load("here");
    // The error count is compared as a difference, so errors logged earlier do not matter; one bad
    // load must add exactly one.
    int errors = Log::errorCount();
    w.loadScene("nowhere");
    hw.frames(1);
    EXPECT_EQ(w.activeSceneName(), "here");
    EXPECT_NE(w.find("Stay"), nullptr);
    EXPECT_EQ(Log::errorCount(), errors + 1);
}

TEST_F(TemplateAndSceneTest, FindingByNamePathAndTagSeesActiveObjectsInHierarchyOrder) {
    World& w = hw.world();
    GameObject& a = w.createObject("A");
    GameObject& b = w.createObject("B", &a.transform());
    b.tag = "coin";
    // This second "B" is a root created after A, so a walk meets A, then A's child B, then this
    // one. It also carries the same tag, which makes order decide both lookups.
    GameObject& c = w.createObject("B");
    c.tag = "coin";
    EXPECT_EQ(w.find("B"), &b);
    EXPECT_EQ(w.find("A/B"), &b);
    EXPECT_EQ(w.findWithTag("coin"), &b);
    EXPECT_EQ(w.findGameObjectsWithTag("coin").size(), 2u);
    b.setActive(false);
    // With the child inactive the name falls through to the root B, but the path "A/B" has no
    // other match.
    EXPECT_EQ(w.find("B"), &c);
    EXPECT_EQ(w.find("A/B"), nullptr);
}

// Components by type come from the world's lists; each row changes the tree one way and the answer must be the
// one a walk over the hierarchy gives: active objects only, hierarchy order, components in order on an object.
TEST_F(TemplateAndSceneTest, FindingByTypeAnswersAsAWalkOfTheHierarchyAfterEveryChange) {
    World& w = hw.world();
    // The pointer parameter serves only to deduce T; callers pass a typed null that is never read.
    // The result is the reference answer, gathered object by object.
    auto walked = [&w]<class T>(T*) {
        std::vector<T*> out;
        w.forEachObject([&](GameObject& g) {
            for (T* c : g.getComponents<T>()) out.push_back(c);
        });
        return out;
    };
    auto recorder = [](GameObject& g, const char* label) { g.addComponent<Recorder>().label = label; };
    GameObject& a = w.createObject("A");
    recorder(a, "a1");
    GameObject& b = w.createObject("B", &a.transform());
    recorder(b, "b");
    GameObject& d = w.createObject("D", &a.transform());
    recorder(d, "d");
    GameObject& c = w.createObject("C");
    recorder(c, "c");
    GameObject& tmpl = w.createTemplate("pair");
    recorder(tmpl, "t");
    recorder(w.createUnborn("inner", &tmpl.transform()), "t-inner");
    GameObject* unborn = nullptr;
    // The rows build on each other: each change is made to the tree the previous row left, so
    // moving or dropping one alters every later row and the final string.
    struct Row {
        const char* change;
        std::function<void()> make;
    };
    const Row rows[] = {
        {"as built", [] {}},
        {"a component added to an earlier object", [&] { recorder(a, "a2"); }},
        {"a child moved before its sibling", [&] { d.transform().setSiblingIndex(0); }},
        {"a root moved under a child", [&] { c.transform().setParent(&b.transform()); }},
        {"a parent deactivated", [&] { b.setActive(false); }},
        {"the parent active again", [&] { b.setActive(true); }},
        {"a component destroyed",
         [&] {
             w.destroy(*a.getComponents<Recorder>()[0]);
             w.step(0.02f);
         }},
        {"a copy of a template", [&] { w.instantiate(tmpl); }},
        {"an object kept across loads", [&] { w.dontDestroyOnLoad(a); }},
        {"an unborn object",
         [&] {
             // Kept in a variable outside the table because the next row brings this same object
             // to life.
             unborn = &w.createUnborn("Unborn");
             recorder(*unborn, "u");
         }},
        {"the unborn object brought to life", [&] { w.bringToLife(*unborn); }},
        {"an object destroyed",
         [&] {
             w.destroy(d);
             w.step(0.02f);
         }},
    };
    // Each label is followed by a space, the last one too, which is why the expected string at the
    // end finishes with one.
    auto labels = [](const std::vector<Recorder*>& v) {
        std::string out;
        for (const Recorder* r : v) out += r->label + " ";
        return out;
    };
    for (const Row& r : rows) {
        r.make();
        EXPECT_EQ(labels(w.findObjectsOfType<Recorder>()), labels(walked(static_cast<Recorder*>(nullptr)))) << r.change;
        // Asking for the base class must find components through their derived types; here the
        // pointers themselves are compared, in order.
        EXPECT_EQ(w.findObjectsOfType<Component>(), walked(static_cast<Component*>(nullptr))) << r.change;
        const auto all = walked(static_cast<Recorder*>(nullptr));
        EXPECT_EQ(w.findObjectOfType<Recorder>(), all.empty() ? nullptr : all.front()) << r.change;
        EXPECT_EQ(w.findObjectOfType<Linker>(), nullptr) << r.change;
    }
    // Traced through the rows: a1 was destroyed, the template's copy gave t and t-inner, and u
    // came to life. A was kept across loads, so a2 and its children follow the scene's objects; d
    // is gone, and c sits under b.
    EXPECT_EQ(labels(w.findObjectsOfType<Recorder>()), "t t-inner u a2 b c ")
        << "the scene's objects in order, then the kept ones";
}

}   // namespace
