#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "support/HeadlessWorld.h"
#include "platform/core/TestComponents.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

using namespace platform;
using coretest::Recorder;

namespace {

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        coretest::registerTestComponents();
        // The journal is shared by all recorders and outlives a test, so entries of an earlier
        // test would otherwise show up in this one.
        Recorder::journal().clear();
    }
    // On a live object awake and onEnable run inside addComponent, before the label is set, so
    // those entries lack it; tests call take() to drop them. On an unborn object they wait for
    // bringToLife and carry the label.
    Recorder& addRecorder(GameObject& g, const std::string& label) {
        Recorder& r = g.addComponent<Recorder>();
        r.label = label;
        return r;
    }
    // Copies the entries before clearing, so each call returns just what happened since the
    // previous one.
    std::vector<std::string> take() {
        auto j = Recorder::journal();
        Recorder::journal().clear();
        return j;
    }
    testsupport::HeadlessWorld hw;
};

using Journal = std::vector<std::string>;

TEST_F(LifecycleTest, FirstFrameRunsStartBeforeAnyUpdateInFramePhaseOrder) {
    GameObject& g = hw.world().createObject("A");
    Recorder& r = g.addComponent<Recorder>();   // awake and onEnable at once, label not yet set
    r.label = "A";
    take();
    hw.frames(1);   // 1/60 s: no fixed step yet (0.0167 < 0.02)
    EXPECT_EQ(take(), (Journal{"A.start", "A.update", "A.lateUpdate"}));
    hw.frames(1);   // accumulated 0.033: one fixed step, before update
    EXPECT_EQ(take(), (Journal{"A.fixedUpdate", "A.update", "A.lateUpdate"}));
}

TEST_F(LifecycleTest, ObjectCreatedInactiveWakesOnlyWhenActivated) {
    GameObject& g = hw.world().createUnborn("Panel");
    // Must come before bringToLife; otherwise the object would wake as active and the panel's
    // awake would run too early.
    g.setActive(false);
    addRecorder(g, "P");
    hw.world().bringToLife(g);
    hw.frames(3);
    EXPECT_TRUE(take().empty()) << "an inactive object must not wake, start or update";

    g.setActive(true);
    EXPECT_EQ(take(), (Journal{"P.awake", "P.onEnable"}));
    hw.frames(1);
    Journal j = take();
    ASSERT_FALSE(j.empty());
    // Only the first entry is checked: start waits for the next frame and has to precede the
    // updates of that frame.
    EXPECT_EQ(j.front(), "P.start");

    // Switched off and on with no frame between, which shows that both callbacks fire inside
    // setActive and don't wait for a step.
    g.setActive(false);
    g.setActive(true);
    EXPECT_EQ(take(), (Journal{"P.onDisable", "P.onEnable"})) << "awake runs once only";
}

TEST_F(LifecycleTest, DisabledComponentAwakesButNeitherStartsNorUpdates) {
    GameObject& g = hw.world().createUnborn("A");
    Recorder& r = addRecorder(g, "A");
    r.setEnabled(false);
    hw.world().bringToLife(g);
    hw.frames(2);
    EXPECT_EQ(take(), (Journal{"A.awake"}));
    r.setEnabled(true);
    // No frame has run since enabling, so start is not in the journal yet.
    EXPECT_EQ(take(), (Journal{"A.onEnable"}));
}

TEST_F(LifecycleTest, ChildOfInactiveParentIsInactiveInHierarchy) {
    GameObject& parent = hw.world().createObject("Parent");
    GameObject& child = hw.world().createObject("Child", &parent.transform());
    addRecorder(child, "C");
    take();
    parent.setActive(false);
    // The child's own flag is untouched; only its effective state follows the parent, so it would
    // come back when the parent does.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(take(), (Journal{"C.onDisable"}));
    EXPECT_EQ(hw.world().find("Child"), nullptr) << "finding sees active objects only";
}

TEST_F(LifecycleTest, DestructionIsDeferredAndHandlesReadAsGone) {
    GameObject& g = hw.world().createObject("Doomed");
    GameObject& child = hw.world().createObject("Kid", &g.transform());
    addRecorder(g, "D");
    addRecorder(child, "K");
    // Handles are taken while the objects live. After the frame they are the only valid way to
    // ask, since the references g and child then dangle.
    Handle<GameObject> h(&g), hc(&child);
    Handle<Recorder> hr(g.getComponent<Recorder>());
    take();

    hw.world().destroy(g);
    EXPECT_TRUE(h) << "destruction waits for the end of the frame";
    EXPECT_TRUE(g.isBeingDestroyed());
    hw.frames(1);
    EXPECT_FALSE(h);
    EXPECT_FALSE(hc) << "children go with their parent";
    EXPECT_FALSE(hr);
    Journal j = take();
    // Looks for presence only, leaving the order of callbacks between parent and child
    // unspecified.
    auto has = [&](const char* s) { return std::find(j.begin(), j.end(), s) != j.end(); };
    EXPECT_TRUE(has("D.onDisable") && has("D.onDestroy") && has("K.onDestroy"));
    EXPECT_EQ(hw.world().find("Doomed"), nullptr);
}

TEST_F(LifecycleTest, DestroyAfterDelayWaitsForScaledTime) {
    GameObject& g = hw.world().createObject("Later");
    Handle<GameObject> h(&g);
    hw.world().destroy(g, 0.5f);
    // 0.45 s is short of the 0.5 s delay, and the next 0.1 s brings the total to 0.55 s. The
    // margins keep the test independent of frame rounding.
    hw.seconds(0.45);
    EXPECT_TRUE(h);
    hw.seconds(0.1);
    EXPECT_FALSE(h);
}

TEST_F(LifecycleTest, FixedStepAccumulatorFollowsTimeScaleAndFrameCap) {
    struct Row {
        float timeScale;
        float frameTime;
        int frames;
        int fixedSteps;
    };
    const Row rows[] = {
        {1.0f, 1.0f / 60, 60, 50},   // 1 s of play at 0.02 s a step
        {0.5f, 1.0f / 60, 60, 25},   // slow motion halves the steps
        {0.0f, 1.0f / 60, 60, 0},    // pause stops physics
        {1.0f, 1.0f, 1, 16},         // a 1 s hitch counts as 1/3 s: 16 steps, 0.0133 s carried over
    };
    for (const Row& r : rows) {
        // A new world for each row starts with an empty accumulator, so time carried over from one
        // row can't add a step to the next.
        testsupport::HeadlessWorld w;
        struct Counter : Component {
            int n = 0;
            void fixedUpdate() override { ++n; }
        };
        // The loop registers the same type and name once per row, so add has to accept a repeat.
        ComponentRegistry::instance().add<Counter>("TestFixedCounter");
        Counter& c = w.world().createObject("C").addComponent<Counter>();
        w.world().time().timeScale = r.timeScale;
        // Calls frame directly because the last row needs a 1 s frame, not the usual 1/60 s.
        for (int i = 0; i < r.frames; ++i) w.game().frame(r.frameTime);
        EXPECT_EQ(c.n, r.fixedSteps) << "scale " << r.timeScale << " frame " << r.frameTime;
    }
}

TEST_F(LifecycleTest, DeltaTimeIsFixedInsideFixedUpdateAndScaledOutside) {
    struct Probe : Component {
        // Starts at -1, a value no delta time takes, so a callback that never ran fails the
        // comparison.
        float inFixed = -1, inUpdate = -1;
        void fixedUpdate() override { inFixed = Time::deltaTime(); }
        void update() override { inUpdate = Time::deltaTime(); }
    };
    Probe& p = hw.world().createObject("P").addComponent<Probe>();
    Time::setTimeScale(0.5f);
    // At half speed a frame adds 0.00833 s, so the first fixed step comes in the third frame, at
    // 0.025 s; two frames would give only 0.0167 s and leave inFixed unset.
    hw.frames(4);
    EXPECT_FLOAT_EQ(p.inFixed, 0.02f);
    EXPECT_FLOAT_EQ(p.inUpdate, 0.5f / 60);
}

}   // namespace

namespace {
/// Only an update (no fixedUpdate, no lateUpdate); makes one Recorder beside itself on its first update.
class UpdateOnly : public Component {
public:
    std::string label;
    bool spawn = false;
    void update() override {
        Recorder::journal().push_back(label + ".update");
        if (!spawn) return;
        spawn = false;
        gameObject().addComponent<Recorder>().label = label + "'";
    }
};
/// Nothing in any phase.
class Idle : public Component {};
}   // namespace

// A frame visits only what has something to do in a phase, and still in creation order, through components made
// during a pass, ones that wake later, ones without any phase, and the destruction of earlier ones.
TEST_F(LifecycleTest, PhasesKeepCreationOrderThroughCreationWakingAndDestruction) {
    World& w = hw.world();
    GameObject& a = w.createObject("A");
    a.addComponent<Idle>();
    auto& u = a.addComponent<UpdateOnly>();
    u.label = "U";
    u.spawn = true;
    GameObject& b = w.createObject("B");
    addRecorder(b, "B");
    GameObject& late = w.createObject("Late");
    late.setActive(false);
    addRecorder(late, "L");
    a.addComponent<Idle>();
    take();
    hw.frames(1);
    // U' is made during U's update (awake and onEnable at once, before its label is set) and waits for the
    // next frame to start.
    EXPECT_EQ(take(), (Journal{"B.start", "U.update", "?.awake", "?.onEnable", "B.update", "B.lateUpdate"}));
    late.setActive(true);
    take();
    hw.frames(1);   // a fixed step falls in this frame
    // L was made before U', so it comes first in every phase.
    EXPECT_EQ(take(), (Journal{"L.start", "U'.start", "B.fixedUpdate", "L.fixedUpdate", "U'.fixedUpdate", "U.update",
                               "B.update", "L.update", "U'.update", "B.lateUpdate", "L.lateUpdate", "U'.lateUpdate"}));
    w.destroy(b);
    hw.frames(1);
    take();
    hw.frames(1);
    EXPECT_EQ(take(), (Journal{"L.fixedUpdate", "U'.fixedUpdate", "U.update", "L.update", "U'.update", "L.lateUpdate",
                               "U'.lateUpdate"}));
}
