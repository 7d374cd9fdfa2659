// The window's input: SDL events into frames of control input. Needs a display; CTest runs it under Xvfb
// (desktop.window-input), and skips it elsewhere.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/desktop/DesktopWindow.h"

using namespace platform;

namespace {

class DesktopWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping returns from SetUp with the window still null; the test body is then not run,
        // so nothing dereferences it.
        if (!DesktopWindow::displayProblem().empty()) GTEST_SKIP() << "no display";
        WindowOptions o;
        o.width = 640;
        o.height = 360;
        o.vsync = false;
        std::string error;
        window = DesktopWindow::open(o, error);
        ASSERT_TRUE(window) << error;
        ControlFrame drain;
        window->poll(drain);   // the window's own opening events
    }
    // Puts a made-up event in SDL's queue for the next poll to pick up. SDL copies the event, so
    // the local may go out of scope; fields not set here stay zero.
    void key(Uint32 type, SDL_Scancode code) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        SDL_PushEvent(&e);
    }
    void mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        // Motion and button data are different members of the SDL_Event union, so only the one
        // that belongs to the type may be filled in.
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }
    // SDL gives finger positions as fractions of the window, so 0.5 is half its width or height,
    // unlike the mouse's window units.
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    // Expects the window to stay open, so the closing test has to call window->poll itself.
    ControlFrame poll() {
        ControlFrame f;
        EXPECT_TRUE(window->poll(f));
        return f;
    }
    std::unique_ptr<DesktopWindow> window;
};

}   // namespace

TEST_F(DesktopWindowTest, AKeyTappedBetweenTwoFramesStillCountsOnce) {
    key(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
    key(SDL_KEYUP, SDL_SCANCODE_SPACE);
    key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    // Space is already up again when the frame is read, so looking only at the current key state
    // would miss it. Escape is still held, and both must be in the same frame.
    ControlFrame f = poll();
    EXPECT_EQ(f.keys & (kKeyJump | kKeyBack), kKeyJump | kKeyBack);
    EXPECT_EQ(poll().keys & kKeyJump, 0) << "the tap is over";
}

TEST_F(DesktopWindowTest, TheMouseIsFingerZeroAndTouchesAreFingersOfTheirOwn) {
    Vec2 size = window->drawableSize();
    mouse(SDL_MOUSEMOTION, 10, 10);   // no button down: not a finger
    mouse(SDL_MOUSEBUTTONDOWN, 100, 50);
    mouse(SDL_MOUSEMOTION, 120, 60);
    mouse(SDL_MOUSEBUTTONUP, 120, 60);
    mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID);   // the mouse copy of a touch: the finger counts
    finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f);
    finger(SDL_FINGERDOWN, 99, 0.25f, 0.75f);
    finger(SDL_FINGERUP, 77, 0.5f, 0.5f);
    ControlFrame f = poll();
    // If the drawable were 1280 by 720, both factors would be 2 and the press at (100, 50) would
    // be expected at (200, 100).
    float kx = size.x / 640, ky = size.y / 360;   // window units to pixels on dense displays
    // Eight events give six reports: the hover and the touch's mouse copy drop out. Fingers are
    // numbered from 1 in the order they go down, so 77 becomes 1 and 99 becomes 2.
    std::vector<PointerReport> want = {
        {PointerReport::Down, 0, {100 * kx, 50 * ky}},
        {PointerReport::Move, 0, {120 * kx, 60 * ky}},
        {PointerReport::Up, 0, {120 * kx, 60 * ky}},
        {PointerReport::Down, 1, {size.x * 0.5f, size.y * 0.5f}},
        {PointerReport::Down, 2, {size.x * 0.25f, size.y * 0.75f}},
        {PointerReport::Up, 1, {size.x * 0.5f, size.y * 0.5f}},
    };
    EXPECT_EQ(f.pointers, want);
    EXPECT_EQ(f.screenSize, size);

    // Finger 99 is still down and holds id 2, so the new finger must get the freed 1.
    finger(SDL_FINGERDOWN, 55, 0.1f, 0.1f);
    ControlFrame g = poll();
    ASSERT_EQ(g.pointers.size(), 1u);
    EXPECT_EQ(g.pointers[0].pointerId, 1) << "a lifted finger's id is free again";
}

TEST_F(DesktopWindowTest, FocusAndClosingAreReported) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
    EXPECT_EQ(poll().focus, FocusChange::Lost);
    // A focus change belongs to the one frame that saw it and must not be repeated in the next.
    EXPECT_EQ(poll().focus, FocusChange::None);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    ControlFrame f;
    EXPECT_FALSE(window->poll(f));
}
