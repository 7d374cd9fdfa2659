/*
 * Checks when routines, the coroutines a component starts, resume and when they end. Sequencer
 * offers small sequences that leave marks or set a flag, and the tests step a headless world by
 * frames or seconds and look at what was left. They cover waits in game time and real time,
 * stopping through handles, the end of the owning object, and one sequence awaiting another. The
 * last test uses its own component to show that a copy cannot stop the original's loop.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "support/HeadlessWorld.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

using namespace platform;

namespace {

struct Sequencer : Component {
    std::vector<double> marks;   // game time at each step of the sequence
    bool finished = false;
    // The parameters are taken by value, so they live in the coroutine's own frame and stay valid
    // across each wait. A reference to a caller's temporary would not.
    Routine waitThenMark(float seconds, int times) {
        for (int i = 0; i < times; ++i) {
            co_await wait(seconds);
            marks.push_back(Time::time());
        }
        finished = true;
    }
    Routine realtimeMark(float seconds) {
        co_await waitRealtime(seconds);
        finished = true;
    }
    Routine frames(int n) {
        for (int i = 0; i < n; ++i) co_await nextFrame();
        finished = true;
    }
    // The marks here are step numbers, not times. The inner sequence sets finished, so only mark 2
    // shows that the outer one went on.
    Routine outer() {
        marks.push_back(1);
        co_await frames(2);
        marks.push_back(2);
    }
    // Nothing is awaited, so co_return is what makes this function a coroutine.
    Routine immediate() {
        marks.push_back(7);
        co_return;
    }
};

class RoutineTest : public ::testing::Test {
protected:
    testsupport::HeadlessWorld hw;
    // Declared after hw because its initializer creates the object in that world.
    Sequencer& seq = hw.world().createObject("S").addComponent<Sequencer>();
};

TEST_F(RoutineTest, WaitsFollowScaledTimeAtLeastOneFrame) {
    seq.startRoutine(seq.waitThenMark(0.05f, 2));
    // Two frames are 0.033 s of game time, short of the 0.05 s asked for.
    hw.frames(2);
    EXPECT_TRUE(seq.marks.empty());
    hw.frames(1);   // exactly 3 frames of 1/60 s make 0.05 s
    ASSERT_EQ(seq.marks.size(), 1u);
    // The second wait begins when the first ends, so it takes three more frames. The flag is set
    // in the same resume as the second mark.
    hw.frames(3);
    EXPECT_TRUE(seq.finished);

    Sequencer& zero = hw.world().createObject("Z").addComponent<Sequencer>();
    zero.startRoutine(zero.waitThenMark(0, 1));
    EXPECT_TRUE(zero.marks.empty()) << "a wait never resumes in the frame it was asked";
    hw.frames(1);
    EXPECT_EQ(zero.marks.size(), 1u);
}

TEST_F(RoutineTest, TimeScaleZeroHoldsGameWaitsButNotRealTimeWaits) {
    Time::setTimeScale(0);
    seq.startRoutine(seq.waitThenMark(0.1f, 1));
    Sequencer& real = hw.world().createObject("R").addComponent<Sequencer>();
    real.startRoutine(real.realtimeMark(0.5f));
    // Two real seconds are well past the 0.5 s real-time wait, while game time has not moved at
    // all.
    hw.seconds(2);
    EXPECT_TRUE(seq.marks.empty());
    EXPECT_TRUE(real.finished);
}

TEST_F(RoutineTest, TutorialSlowMotionStretchesAWaitTenfold) {
    Time::setTimeScale(0.1f);
    seq.startRoutine(seq.waitThenMark(1.0f, 1));
    // At a tenth of the speed, 9.9 real seconds are 0.99 s of game time, just under the wait of 1
    // s. The next 0.15 s brings it to 1.005 s.
    hw.seconds(9.9);
    EXPECT_TRUE(seq.marks.empty());
    hw.seconds(0.15);
    EXPECT_EQ(seq.marks.size(), 1u);
}

TEST_F(RoutineTest, StoppedAndFinishedHandlesAreInert) {
    RoutineHandle h = seq.startRoutine(seq.waitThenMark(0.1f, 5));
    EXPECT_TRUE(h.isRunning());
    seq.stopRoutine(h);
    EXPECT_FALSE(h.isRunning());
    seq.stopRoutine(h);   // again: nothing happens
    hw.seconds(1);
    EXPECT_TRUE(seq.marks.empty());

    // With nothing to wait for, the sequence runs to its end inside startRoutine, and the handle
    // that comes back is already finished.
    RoutineHandle done = seq.startRoutine(seq.immediate());
    EXPECT_FALSE(done.isRunning());
    EXPECT_EQ(seq.marks, (std::vector<double>{7}));
}

TEST_F(RoutineTest, SequencesEndWithTheirObject) {
    struct Row {
        const char* what;
        void (*end)(World&, GameObject&);
    };
    const Row rows[] = {
        {"deactivated", [](World&, GameObject& g) { g.setActive(false); }},
        {"destroyed", [](World& w, GameObject& g) { w.destroy(g); }},
        {"stop all", [](World&, GameObject& g) { g.getComponent<Sequencer>()->stopAllRoutines(); }},
    };
    for (const Row& r : rows) {
        GameObject& g = hw.world().createObject(r.what);
        Sequencer& s = g.addComponent<Sequencer>();
        // A hundred frames are far more than the four run here, so the sequence can only have
        // ended through the row's action.
        RoutineHandle h = s.startRoutine(s.frames(100));
        hw.frames(2);
        r.end(hw.world(), g);
        // Destruction waits for the end of a frame, so that row needs at least one more frame
        // before its handle is checked.
        hw.frames(2);
        EXPECT_FALSE(h.isRunning()) << r.what;
    }
    // The deactivated object and the one that stopped its routines still exist, so the count shows
    // that ended sequences are dropped without waiting for their owner to go.
    EXPECT_EQ(hw.world().routineCount(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    GameObject& g = hw.world().createObject("Off");
    Sequencer& s = g.addComponent<Sequencer>();
    g.setActive(false);
    // A refused start still returns a handle, one that is not running, so callers can keep it and
    // ask it as usual.
    RoutineHandle h = s.startRoutine(s.frames(1));
    EXPECT_FALSE(h.isRunning());
    EXPECT_FALSE(s.finished);
}

TEST_F(RoutineTest, AwaitingASequenceRunsItInside) {
    seq.startRoutine(seq.outer());
    // The outer sequence runs up to its first wait inside startRoutine, so mark 1 is there before
    // any frame.
    EXPECT_EQ(seq.marks, (std::vector<double>{1}));
    hw.frames(1);
    EXPECT_EQ(seq.marks.size(), 1u);
    hw.frames(1);
    EXPECT_EQ(seq.marks, (std::vector<double>{1, 2})) << "the outer one goes on in the frame the inner one ends";
}

}   // namespace

TEST(RoutineHandleCopy, ACopiedRunningObjectCannotStopItsOriginalsSequence) {
    testsupport::HeadlessWorld hw;
    struct Ticker : platform::Component {
        platform::RoutineHandle loop;
        int ticks = 0;
        // The loop has no end of its own and gives control back once per pass; without the await
        // it would never return to the frame.
        platform::Routine run() {
            while (true) {
                co_await platform::nextFrame();
                ++ticks;
            }
        }
        void start() override { loop = startRoutine(run()); }
    };
    platform::ComponentRegistry::instance().add<Ticker>("TestTicker");
    platform::GameObject& original = hw.world().createObject("Ticker");
    auto& t = original.addComponent<Ticker>();
    hw.frames(3);
    ASSERT_TRUE(t.loop.isRunning());
    platform::GameObject& copy = hw.world().instantiate(original);
    auto* c = copy.getComponent<Ticker>();
    c->stopRoutine(c->loop);
    // The handle's answer alone is not enough: the count must also grow over the next two frames,
    // which shows that the loop is really being resumed.
    int before = t.ticks;
    hw.frames(2);
    EXPECT_TRUE(t.loop.isRunning());
    EXPECT_GT(t.ticks, before);
}
