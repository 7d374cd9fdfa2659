// Widget layout, image fill, buttons, joysticks and the routing of fingers to the top-most widget.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/World.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Joystick.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/WidgetSystem.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

using namespace platform;

namespace {

/// A press-and-release recorder, like the game's on-screen press buttons.
class PressRecorder : public Component, public PointerHandler {
public:
    // One list takes all three kinds of event, so a test can check their order as well as their
    // number. Each entry ends in the pointer id: finger 2 pressing and releasing gives "down2",
    // "up2", "click2".
    std::vector<std::string> log;
    void onPointerDown(const PointerEvent& e) override { log.push_back("down" + std::to_string(e.pointerId)); }
    void onPointerUp(const PointerEvent& e) override { log.push_back("up" + std::to_string(e.pointerId)); }
    void onPointerClick(const PointerEvent& e) override { log.push_back("click" + std::to_string(e.pointerId)); }
};

/// A 1920 x 1080 screen with one canvas of the same reference size, so reference units are pixels
/// (with y flipped: a widget at canvas y 540 sits at screen y 540).
class WidgetWorld : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture and calls this before each test, so no widget, finger or
    // listener carries over. The screen size set here is the one `screen` relies on for its flip
    // of y.
    void SetUp() override {
        registerWidgetComponents();
        widgets = &installWidgets(world);
        widgets->setScreenSize({1920, 1080});
        canvas = &addCanvas("Canvas", 0);
    }

    GameObject& addCanvas(const std::string& name, int order) {
        GameObject& c = world.createObject(name);
        c.addComponent<Canvas>().sortingOrder = order;
        return c;
    }

    /// A widget centred at canvas point (cx, cy) (from the bottom-left corner), `w` x `h` units.
    GameObject& widget(const std::string& name, GameObject& parent, Vec2 centre, Vec2 size) {
        // The pivot is left at its default, and `centre` is the middle of the widget only because
        // that default is the middle. Changing it would shift the rectangles and tap points used
        // below.
        GameObject& g = world.createObject(name, &parent.transform());
        auto& rt = g.addComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = {0, 0};
        // Under a widget, anchor at the parent's bottom-left as well, so `centre` is relative to it.
        rt.anchoredPosition = centre;
        rt.sizeDelta = size;
        return g;
    }

    Button& button(const std::string& name, GameObject& parent, Vec2 centre, int& clicks) {
        GameObject& g = widget(name, parent, centre, {200, 100});
        g.addComponent<Image>();
        Button& b = g.addComponent<Button>();
        // The listener keeps a reference to the caller's counter, so that counter must live as
        // long as the button can be clicked. The button itself is passed as the listener's owner.
        b.onClick.addListener(b, [&clicks] { ++clicks; });
        return b;
    }

    /// Screen point of canvas point (x, y).
    static Vec2 screen(float x, float y) { return {x, 1080 - y}; }

    // A tap only queues a press and a release; the step after it hands them to the widgets.
    // Callers give `p` in screen pixels, so canvas point (300, 300) goes in as (300, 780).
    void tap(int finger, Vec2 p) {
        widgets->pointers().tap(finger, p);
        world.step(1.0f / 60);
    }

    World world;
    WidgetSystem* widgets = nullptr;
    GameObject* canvas = nullptr;
};

}   // namespace

// ================================================================================================ layout =====

TEST_F(WidgetWorld, ScreenRectFollowsAnchorsPivotParentsAndScale) {
    // The panel comes out 1920 - 200 = 1720 wide and 1080 - 200 = 880 high, centred on the canvas.
    // It covers x 100 to 1820 and y 100 to 980 on the screen, and every row below is laid out
    // inside it.
    GameObject& panel = world.createObject("Panel", &canvas->transform());
    auto& prt = panel.addComponent<RectTransform>();
    prt.anchorMin = {0, 0};
    prt.anchorMax = {1, 1};   // stretched over the whole canvas, 100 units in from every edge
    prt.sizeDelta = {-200, -200};

    struct Row {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, position, size, scale;
        Rect expected;   // screen pixels, top-left origin
    };
    // The panel's centre is screen point (960, 540), so a centred 100 x 50 box starts at (960 -
    // 50, 540 - 25) = (910, 515). Doubled about that centre it is 200 x 100 and starts at (860,
    // 490). In the top row the pivot is at the upper edge, so the 40 units hang down from y 100,
    // and a width delta of 0 keeps the panel's full 1720.
    const Row rows[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {1, 1}, {910, 515, 100, 50}},
        {"bottom-left corner, pivot at its corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 20},
         {100, 50},
         {1, 1},
         {110, 1080 - 100 - 20 - 50, 100, 50}},
        {"stretched across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 40}, {1, 1}, {100, 100, 1720, 40}},
        {"doubled about its pivot",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {2, 2},
         {860, 490, 200, 100}},
    };
    for (const Row& r : rows) {
        GameObject& g = world.createObject(r.what, &panel.transform());
        auto& rt = g.addComponent<RectTransform>();
        rt.anchorMin = r.anchorMin;
        rt.anchorMax = r.anchorMax;
        rt.pivot = r.pivot;
        rt.anchoredPosition = r.position;
        rt.sizeDelta = r.size;
        g.transform().setLocalScale({r.scale.x, r.scale.y, 1});
        auto rect = rt.screenRect();
        // `screenRect` may come back empty, so this has to be an ASSERT: it ends the test before
        // the lines below look into an empty result.
        ASSERT_TRUE(rect) << r.what;
        EXPECT_NEAR(rect->x, r.expected.x, 1e-3) << r.what;
        EXPECT_NEAR(rect->y, r.expected.y, 1e-3) << r.what;
        EXPECT_NEAR(rect->width, r.expected.width, 1e-3) << r.what;
        EXPECT_NEAR(rect->height, r.expected.height, 1e-3) << r.what;
    }
}

TEST_F(WidgetWorld, CanvasScalesReferenceUnitsToTheScreen) {
    // At half scale the centre moves to screen point (480, 270) and the size becomes 100 x 50. The
    // corner is then (480 - 50, 270 - 25) = (430, 245). The size changes after the widget is
    // built, so the rectangle must follow the current screen.
    GameObject& g = widget("Box", *canvas, {960, 540}, {200, 100});
    widgets->setScreenSize({960, 540});   // half the reference resolution: everything at half size
    auto rect = g.getComponent<RectTransform>()->screenRect();
    ASSERT_TRUE(rect);
    EXPECT_NEAR(rect->x, 430, 1e-3);
    EXPECT_NEAR(rect->y, 245, 1e-3);
    EXPECT_NEAR(rect->width, 100, 1e-3);

    // With no canvas among its parents a widget has no scale or origin to work from, and it
    // reports no rectangle instead of a made-up one.
    GameObject& loose = world.createObject("NotOnACanvas");
    EXPECT_FALSE(loose.addComponent<RectTransform>().screenRect());
}

// ================================================================================================== image =====

TEST_F(WidgetWorld, FillAmountIsClampedToZeroToOne) {
    Image& img = widget("Bar", *canvas, {100, 100}, {50, 50}).addComponent<Image>();
    img.type = ImageType::Filled;
    struct Row {
        float set, expected;
    };
    // Infinity and NaN need rows of their own. Ordered comparisons with NaN are false, so a clamp
    // built from them can let it through; the rule here is that it ends as 0.
    const Row rows[] = {
        {0.25f, 0.25f},
        {0, 0},
        {1, 1},
        {-0.5f, 0},
        {1.7f, 1},
        {std::numeric_limits<float>::infinity(), 1},
        {std::numeric_limits<float>::quiet_NaN(), 0},   // a bar divided by a zero maximum shows empty
    };
    // All rows share one image, so each call must also replace the value left by the row before.
    // The exact comparison is fine because a clamped result is either the input itself or one of
    // the bounds.
    for (const Row& r : rows) {
        img.setFillAmount(r.set);
        EXPECT_EQ(img.fillAmount(), r.expected) << "set " << r.set;
    }
}

namespace {
// Stands in for the lookups a field may need when it refers to an object, prefab or asset. The
// fields read below hold a number or an enum name, so finding nothing does no harm.
class NoContext : public FieldContext {
public:
    GameObject* object(const std::string&) override { return nullptr; }
    GameObject* prefab(const std::string&) override { return nullptr; }
    std::shared_ptr<void> asset(std::string_view, const std::string&) override { return nullptr; }
};
}   // namespace

TEST_F(WidgetWorld, FillAmountFromContentIsClampedWhenTheImageWakes) {
    // The object has to stay unborn while its fields are read, as it does when content is loaded.
    // `read` puts in 2.5 without going through the test's own `setFillAmount` call, and the value
    // must be back at 1 once the object has come to life.
    GameObject& g = world.createUnborn("Bar", &canvas->transform());
    Image& img = g.addComponent<Image>();
    const ComponentType* type = ComponentRegistry::instance().find("Image");
    ASSERT_TRUE(type);
    NoContext ctx;
    type->field("fillAmount")->read(img, Json(2.5), ctx);
    type->field("type")->read(img, Json("Filled"), ctx);
    // An enum name that isn't known is an error, not a silent fall back to a default.
    EXPECT_THROW(type->field("fillMethod")->read(img, Json("Spiral"), ctx), FieldError);
    world.bringToLife(g);
    EXPECT_EQ(img.fillAmount(), 1.0f);
    EXPECT_EQ(img.type, ImageType::Filled);
    // Writing gives the enum's name back, so what was read from content can be written out in the
    // same form.
    EXPECT_EQ(type->field("type")->write(img), Json("Filled"));
}

// ================================================================================================ buttons =====

TEST_F(WidgetWorld, ClickIsRefusedWhileTheButtonIsDisabled) {
    struct Row {
        const char* what;
        bool interactable, componentEnabled, objectActive;
        int expectedClicks;   // per way of clicking
    };
    // Each refusing row turns off exactly one of the three switches, so a failure names the switch
    // that was ignored.
    const Row rows[] = {
        {"enabled", true, true, true, 1},
        {"not interactable", false, true, true, 0},
        {"button component disabled", true, false, true, 0},
        {"object inactive", true, true, false, 0},
    };
    for (const Row& r : rows) {
        // The counter runs on through the three ways of clicking. The enabled button therefore
        // reads 1, 2 and 3 after the finger, `simulateClick` and `clickObject`, while the other
        // rows stay at 0 throughout.
        int clicks = 0;
        Button& b = button(r.what, *canvas, {300, 300}, clicks);
        b.interactable = r.interactable;
        b.setEnabled(r.componentEnabled);
        b.gameObject().setActive(r.objectActive);

        tap(1, screen(300, 300));
        EXPECT_EQ(clicks, r.expectedClicks) << r.what << ": finger";
        EXPECT_EQ(b.simulateClick(), r.expectedClicks == 1) << r.what;
        EXPECT_EQ(clicks, 2 * r.expectedClicks) << r.what << ": simulateClick";
        widgets->clickObject(b.gameObject());
        EXPECT_EQ(clicks, 3 * r.expectedClicks) << r.what << ": clickObject";
        // The next row puts its button at the same point, so this one has to go first. Its
        // listener also refers to `clicks`, which ends with this pass of the loop.
        world.destroy(b.gameObject());
        world.step(1.0f / 60);
    }
}

TEST_F(WidgetWorld, ClickNeedsTheReleaseOverTheSameButton) {
    int aClicks = 0, bClicks = 0;
    Button& a = button("A", *canvas, {300, 300}, aClicks);
    button("B", *canvas, {800, 300}, bClicks);
    // The press gets a frame of its own so that `isPressed` can be seen before the finger slides
    // away.
    widgets->pointers().down(3, screen(300, 300));
    world.step(1.0f / 60);
    EXPECT_TRUE(a.isPressed());
    widgets->pointers().move(3, screen(800, 300));
    // The release lands on B, which never had the press, and A had the press but not the release.
    // Neither may count a click, yet A must still stop being pressed.
    widgets->pointers().up(3, screen(800, 300));
    world.step(1.0f / 60);
    EXPECT_FALSE(a.isPressed());
    EXPECT_EQ(aClicks, 0);
    EXPECT_EQ(bClicks, 0);
}

TEST_F(WidgetWorld, ListenersAddedOrRemovedDuringAClickTakeEffectNextTime) {
    int later = 0;
    GameObject& g = widget("Btn", *canvas, {300, 300}, {100, 100});
    Button& b = g.addComponent<Button>();
    // The listener removes itself while it runs and then still uses its captured `b`, so the event
    // must keep a running listener alive until it returns. The first click runs just this one; the
    // replacement it adds first runs on the second click, which takes `later` from 0 to 1.
    b.onClick.addListener(b, [&] {
        b.onClick.removeAllListeners();
        b.onClick.addListener(b, [&] { ++later; });
    });
    EXPECT_TRUE(b.simulateClick());
    EXPECT_EQ(later, 0);
    EXPECT_TRUE(b.simulateClick());
    EXPECT_EQ(later, 1);
}

// A screen's listener on a button that outlives the screen's component (a kept canvas, a shared dialog) never
// runs once that component is destroyed.
TEST_F(WidgetWorld, ListenersOfADestroyedOwnerNeverRun) {
    int clicks = 0, screenRuns = 0;
    Button& b = button("Shared", *canvas, {300, 300}, clicks);
    // The image serves only as a component to own the listener. Its name hides the fixture's
    // `screen` helper for the rest of this test.
    Component& screen = world.createObject("Screen").addComponent<Image>();
    b.onClick.addListener(screen, [&] { ++screenRuns; });
    EXPECT_TRUE(b.simulateClick());
    EXPECT_EQ(screenRuns, 1);

    world.destroy(screen);
    world.step(1.0f / 60);
    // Only the button's own listener is left: the count drops with the owner, and nobody has to
    // remove the listener by hand.
    EXPECT_EQ(b.onClick.listenerCount(), 1u);
    EXPECT_TRUE(b.simulateClick());
    EXPECT_EQ(clicks, 2) << "the button's own listener runs";
    EXPECT_EQ(screenRuns, 1) << "the destroyed screen's listener does not";
}

TEST_F(WidgetWorld, CopiedButtonStartsWithoutTheOriginalsListeners) {
    int clicks = 0;
    Button& b = button("Yes", *canvas, {300, 300}, clicks);
    // A copied listener would still refer to the original's counter, so a click on the copy would
    // be counted for the wrong button. `simulateClick` returns true even with no listeners: it
    // tells whether the button took the click, not whether anything heard it.
    GameObject& copy = world.instantiate(b.gameObject(), &canvas->transform());
    EXPECT_EQ(copy.getComponent<Button>()->onClick.listenerCount(), 0u);
    EXPECT_TRUE(copy.getComponent<Button>()->simulateClick());
    EXPECT_EQ(clicks, 0);
}

// ================================================================================================ routing =====

TEST_F(WidgetWorld, PressGoesToTheTopMostWidget) {
    int lowClicks = 0, highClicks = 0, childClicks = 0, frontClicks = 0;
    button("Low", *canvas, {500, 500}, lowClicks);
    Button& high = button("High", *canvas, {500, 500}, highClicks);   // later sibling: drawn over Low
    tap(1, screen(500, 500));
    EXPECT_EQ(lowClicks, 0);
    EXPECT_EQ(highClicks, 1);

    // A child is drawn over its parent; a text label inside the child passes its press up to it.
    Button& child = button("Child", high.gameObject(), {100, 50}, childClicks);
    // Positions are relative to the parent here. High and Child are both 200 x 100, so (100, 50)
    // is the middle of each, and High, Child and Label all share canvas point (500, 500).
    GameObject& label = widget("Label", child.gameObject(), {100, 50}, {150, 40});
    label.addComponent<Text>().text = "Play";
    tap(1, screen(500, 500));
    EXPECT_EQ(highClicks, 1);
    EXPECT_EQ(childClicks, 1);

    // A canvas with a higher sort order covers the first one, although it comes earlier in the scene.
    GameObject& front = addCanvas("Front", 5);
    // Moving the canvas to the front of the root objects makes scene order and sort order
    // disagree, so the tap below shows that sort order 5 wins over 0.
    world.reparent(front, nullptr, false);
    front.transform().setSiblingIndex(0);
    Button& overlay = button("Overlay", front, {500, 500}, frontClicks);
    tap(1, screen(500, 500));
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(childClicks, 1);

    // Inactive widgets are not there for fingers.
    overlay.gameObject().setActive(false);
    tap(1, screen(500, 500));
    EXPECT_EQ(frontClicks, 1);
    // With the overlay gone the tap falls through to the first canvas again, where it meets the
    // label and passes up to Child as before.
    EXPECT_EQ(childClicks, 2);
}

TEST_F(WidgetWorld, PlainImagesCoverWidgetsBelowUnlessTheyLetRaysThrough) {
    int clicks = 0;
    button("Btn", *canvas, {500, 500}, clicks);
    // The cover is a later sibling and, at 400 x 400, hides the whole 200 x 100 button. It has no
    // press handler, yet it still stops the finger.
    Image& cover = widget("Cover", *canvas, {500, 500}, {400, 400}).addComponent<Image>();
    tap(1, screen(500, 500));
    EXPECT_EQ(clicks, 0);   // a modal backdrop swallows the tap
    cover.raycastTarget = false;
    tap(1, screen(500, 500));
    EXPECT_EQ(clicks, 1);
    // The flag goes back on first, so only the disabled component can explain why the next tap
    // reaches the button.
    cover.raycastTarget = true;
    cover.setEnabled(false);
    tap(1, screen(500, 500));
    EXPECT_EQ(clicks, 2);
}

TEST_F(WidgetWorld, TwoFingersOnAJoystickAndAButtonAtOnce) {
    GameObject& stickObj = widget("Stick", *canvas, {300, 300}, {200, 200});
    stickObj.addComponent<Image>();
    Joystick& stick = stickObj.addComponent<Joystick>();
    int jumps = 0;
    button("Jump", *canvas, {1600, 300}, jumps);
    PressRecorder& rush = widget("Rush", *canvas, {1600, 600}, {150, 150}).addComponent<PressRecorder>();

    PointerInput& in = widgets->pointers();
    in.down(1, screen(300, 300));
    // The stick is 200 wide, so full deflection is 100 units from its centre. The finger is 150 to
    // the right, which would be 1.5 without the cap.
    in.move(1, screen(450, 300));    // past the right edge: full deflection, length capped at 1
    in.down(2, screen(1600, 600));   // second finger holds rush
    world.step(1.0f / 60);
    EXPECT_FLOAT_EQ(stick.horizontal(), 1.0f);
    EXPECT_FLOAT_EQ(stick.vertical(), 0.0f);
    EXPECT_EQ(rush.log, (std::vector<std::string>{"down2"}));

    in.tap(3, screen(1600, 300));   // a third finger jumps while both are held
    // Now 50 of the 100 units above the centre, which gives 0.5. The finger keeps steering the
    // stick wherever it moves until it is lifted.
    in.move(1, screen(300, 350));   // half way up
    world.step(1.0f / 60);
    EXPECT_EQ(jumps, 1);
    EXPECT_NEAR(stick.horizontal(), 0.0f, 1e-6);
    EXPECT_NEAR(stick.vertical(), 0.5f, 1e-6);
    // Finger 3 pressed and released within the frame, so only fingers 1 and 2 still count as down.
    EXPECT_EQ(widgets->fingersDown(), 2u);

    in.up(2, screen(1600, 600));
    world.step(1.0f / 60);
    EXPECT_EQ(rush.log, (std::vector<std::string>{"down2", "up2", "click2"}));
    EXPECT_NEAR(stick.vertical(), 0.5f, 1e-6);   // the stick's finger is still down

    in.up(1, screen(300, 350));
    world.step(1.0f / 60);
    // Finger 1 lifts at the half-way point, but the axes must return to exactly zero rather than
    // keep the last 0.5.
    EXPECT_EQ(stick.horizontal(), 0.0f);
    EXPECT_EQ(stick.vertical(), 0.0f);
}

TEST_F(WidgetWorld, FingerReportsWaitForTheNextFrame) {
    int clicks = 0;
    button("Btn", *canvas, {500, 500}, clicks);
    widgets->pointers().tap(1, screen(500, 500));
    EXPECT_EQ(clicks, 0);
    // A tap counts as two reports, the press and the release. Both wait in the queue, so no
    // listener runs from inside the caller's own code.
    EXPECT_EQ(widgets->pointers().pending(), 2u);
    world.step(1.0f / 60);
    EXPECT_EQ(clicks, 1);
}

namespace {
/// Binds its button's listener in start, as the game's screens do.
class BindsInStart : public Component {
public:
    int clicks = 0;
    void start() override {
        // The button must sit on the same object, as the result of the lookup is used without a
        // check. Passing `*this` as owner ties the listener to this component's life.
        getComponent<Button>()->onClick.addListener(*this, [this] { ++clicks; });
    }
};
}   // namespace

// A tap or a scripted click in the first frame of a new screen: the screen's starts run before the input, so
// the listeners they bind hear it instead of the click being lost.
TEST_F(WidgetWorld, InputInTheFirstFrameFindsListenersBoundInStart) {
    // Adds the three components but steps nothing, so no frame has passed for the new screen when
    // the click arrives.
    auto freshScreen = [&](const std::string& name, Vec2 centre) -> BindsInStart& {
        GameObject& g = widget(name, *canvas, centre, {200, 100});
        g.addComponent<Image>();
        g.addComponent<Button>();
        return g.addComponent<BindsInStart>();
    };
    BindsInStart& tapped = freshScreen("Tapped", {500, 500});
    widgets->pointers().tap(1, screen(500, 500));
    world.step(1.0f / 60);
    EXPECT_EQ(tapped.clicks, 1) << "a finger's tap in the first frame";

    BindsInStart& clicked = freshScreen("Clicked", {1200, 500});
    // No step comes before this call, so `clickObject` itself has to see that `start` has run
    // before it delivers the click.
    EXPECT_TRUE(widgets->clickObject(clicked.gameObject()));
    EXPECT_EQ(clicked.clicks, 1) << "a click from code before the first frame";
}

TEST_F(WidgetWorld, JoystickAxesSetFromCodeAreClamped) {
    Joystick& stick = widget("Stick", *canvas, {300, 300}, {200, 200}).addComponent<Joystick>();
    stick.setAxes(0.3f, -0.4f);
    EXPECT_FLOAT_EQ(stick.horizontal(), 0.3f);
    EXPECT_FLOAT_EQ(stick.vertical(), -0.4f);
    // Each axis is clamped by itself, so code can set (1, -1), which is longer than 1. A finger's
    // drag is capped by length instead.
    stick.setAxes(5, -5);
    EXPECT_EQ(stick.direction(), (Vec2{1, -1}));
    // A NaN on one axis becomes 0 and leaves the other axis as given.
    stick.setAxes(std::nanf(""), 0.5f);
    EXPECT_EQ(stick.direction(), (Vec2{0, 0.5f}));
}

TEST_F(WidgetWorld, PressAndReleaseFromCodeReachHandlersThroughTheSameChecks) {
    GameObject& g = widget("Rush", *canvas, {300, 300}, {100, 100});
    GameObject& label = widget("Label", g, {50, 50}, {80, 30});
    PressRecorder& rec = g.addComponent<PressRecorder>();
    EXPECT_TRUE(widgets->pressObject(label));   // a child passes it up to the handler
    EXPECT_TRUE(widgets->releaseObject(label));
    // Presses from code carry pointer id -1, which no finger in these tests uses. A release from
    // code logs "up" without a "click", unlike a finger lifted over the same widget.
    EXPECT_EQ(rec.log, (std::vector<std::string>{"down-1", "up-1"}));
    rec.setEnabled(false);
    EXPECT_FALSE(widgets->pressObject(g));
    // Enabled again before the object is switched off, so the second refusal can come only from
    // the inactive object.
    rec.setEnabled(true);
    g.setActive(false);
    EXPECT_FALSE(widgets->clickObject(g));
    // Still the two entries from before: a refused call must leave no trace in the handler.
    EXPECT_EQ(rec.log.size(), 2u);
}
