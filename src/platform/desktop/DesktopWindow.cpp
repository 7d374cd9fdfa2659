/*
 * Opens an SDL window with an OpenGL or OpenGL ES context and turns SDL's events and device states
 * into one ControlFrame per poll. Opening sets hints, SDL, context attributes, window and context
 * in that order, and hands the finished State to the window object, whose methods work through it.
 * A poll first drains the event queue, which yields pointers, focus changes, wheel and taps. It
 * then reads the held keys and pads and merges both into one key mask and two axes. State also
 * carries what must last between polls, such as finger ids and open pads, and its destructor shuts
 * SDL down.
 */
#include "platform/desktop/DesktopWindow.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

#include "platform/desktop/Gl.h"

namespace platform {

namespace {

// A right-button drag of this many pixels in one frame turns the camera as fast as a full stick.
constexpr float kMouseLookPixels = 12.0f;
// Sticks rest a little off centre; closer than this reads as centred.
constexpr float kStickDeadZone = 0.2f;
// The mouse owns pointer id 0 and fingers are numbered from 1, so the two cannot clash within a
// frame.
constexpr std::int32_t kMousePointer = 0;

struct KeyBinding {
    SDL_Scancode key;
    std::uint16_t control;
};
// Scancodes name a key's place on the keyboard, not its letter, so the movement keys keep their
// shape on other layouts. Several keys may share a control, since poll ORs the bits together.
constexpr KeyBinding kKeys[] = {
    {SDL_SCANCODE_W, kKeyMoveUp},      {SDL_SCANCODE_UP, kKeyMoveUp},       {SDL_SCANCODE_S, kKeyMoveDown},
    {SDL_SCANCODE_DOWN, kKeyMoveDown}, {SDL_SCANCODE_A, kKeyMoveLeft},      {SDL_SCANCODE_LEFT, kKeyMoveLeft},
    {SDL_SCANCODE_D, kKeyMoveRight},   {SDL_SCANCODE_RIGHT, kKeyMoveRight}, {SDL_SCANCODE_I, kKeyLookUp},
    {SDL_SCANCODE_K, kKeyLookDown},    {SDL_SCANCODE_J, kKeyLookLeft},      {SDL_SCANCODE_L, kKeyLookRight},
    {SDL_SCANCODE_SPACE, kKeyJump},    {SDL_SCANCODE_LSHIFT, kKeyRush},     {SDL_SCANCODE_ESCAPE, kKeyBack},
    {SDL_SCANCODE_AC_BACK, kKeyBack},  {SDL_SCANCODE_RETURN, kKeyConfirm},  {SDL_SCANCODE_KP_ENTER, kKeyConfirm},
};
struct PadBinding {
    SDL_GameControllerButton button;
    std::uint16_t control;
};
// Two buttons give kKeyBack; pressing both is the same as pressing one.
constexpr PadBinding kPadButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, kKeyJump},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, kKeyRush},
    {SDL_CONTROLLER_BUTTON_B, kKeyBack},
    {SDL_CONTROLLER_BUTTON_START, kKeyBack},
};

// Gives 0 for an unbound key, which changes nothing when ORed into the mask.
std::uint16_t controlOf(SDL_Scancode key) {
    for (const KeyBinding& b : kKeys) {
        if (b.key == key) return b.control;
    }
    return 0;
}

// SDL's axis range is lopsided, -32768 to 32767, so full left divides to just below -1 and the
// clamp brings it back.
float stickAxis(SDL_GameController* pad, SDL_GameControllerAxis axis) {
    float v = SDL_GameControllerGetAxis(pad, axis) / 32767.0f;
    return std::clamp(v, -1.0f, 1.0f);
}

// The dead zone tests the length of the whole vector, not each axis: (0.15, 0.15) has length about
// 0.21 and passes, while (0.15, 0) reads as centred. Values outside the zone are not rescaled, so
// output starts at about 0.2 rather than 0.
Vec2 stick(SDL_GameController* pad, SDL_GameControllerAxis x, SDL_GameControllerAxis y) {
    Vec2 v{stickAxis(pad, x), -stickAxis(pad, y)};   // SDL's sticks grow downwards
    return v.magnitude() < kStickDeadZone ? Vec2{} : v;
}

}   // namespace

// Owns all SDL objects of the window. Every member may still be empty when it is destroyed,
// because open drops a half-built State when a step fails.
struct DesktopWindow::State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // Open pads with their instance ids, the only thing a removal event tells about the pad.
    std::map<SDL_GameController*, SDL_JoystickID> pads;
    std::map<SDL_FingerID, std::int32_t> fingers;   // SDL's finger ids to small pointer ids, 1 and up
    std::uint16_t pressedSinceLastPoll = 0;         // keys tapped between two polls still count once
    bool mouseDown = false;
    bool rightDrag = false;
    Vec2 rightDragMotion;
    // Performance counter value at the end of open, the zero point of seconds().
    Uint64 start = 0;

    // Pads, context and window go before SDL_Quit, which ends the subsystems they belong to; the
    // context goes before the window it was made for.
    ~State() {
        for (auto& [pad, id] : pads) SDL_GameControllerClose(pad);
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }

    // Each side is at least 1, so code that divides by the size never meets a zero.
    Vec2 drawable() const {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        return {static_cast<float>(std::max(w, 1)), static_cast<float>(std::max(h, 1))};
    }
    /// Window coordinates (mouse) to drawable pixels.
    Vec2 toPixels(int x, int y) const {
        // On a high-density display the two sizes differ: in a window 800 wide with 1600 drawable
        // pixels, x = 400 becomes 800.
        int w = 1, h = 1;
        SDL_GetWindowSize(window, &w, &h);
        Vec2 d = drawable();
        return {x * d.x / static_cast<float>(std::max(w, 1)), y * d.y / static_cast<float>(std::max(h, 1))};
    }
    // Returns the id a finger already has, or gives it the smallest free one. With fingers 1 and 2
    // down, lifting 1 lets the next new finger become 1 again while 2 keeps its id.
    std::int32_t fingerPointer(SDL_FingerID id) {
        auto it = fingers.find(id);
        if (it != fingers.end()) return it->second;
        std::int32_t next = 1;
        while (true) {
            bool taken = false;
            for (auto& [sdl, ours] : fingers) taken = taken || ours == next;
            if (!taken) break;
            ++next;
        }
        fingers[id] = next;
        return next;
    }
};

// An empty result means no problem was found. Variables set to an empty string count as unset, and
// a chosen SDL_VIDEODRIVER passes the check even without a display. Other systems are not checked.
std::string DesktopWindow::displayProblem() {
#ifdef __linux__
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if ((!x11 || !*x11) && (!wayland || !*wayland) && (!driver || !*driver)) {
        return "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    }
#endif
    return {};
}

std::unique_ptr<DesktopWindow> DesktopWindow::open(const WindowOptions& options, std::string& error) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");   // touches arrive once, as fingers
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // No State exists yet at this point, so a failure has to call SDL_Quit itself; the later
    // failures leave that to State's destructor.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        SDL_Quit();
        return nullptr;
    }
    auto state = std::make_unique<State>();
    const char* api = std::getenv("TOLLIVEX_GL");
    // Either the option or the environment variable is enough to choose ES; the variable cannot
    // switch it off.
    bool gles = options.gles || (api && std::string(api) == "es");
    // SDL applies these attributes when the window and context are created, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    gl::useEsShaders(gles);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    state->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     options.width, options.height, flags);
    if (!state->window) {
        // The error text is copied before the return, because destroying State quits SDL.
        error = std::string("cannot open the window: ") + SDL_GetError();
        return nullptr;
    }
    state->context = SDL_GL_CreateContext(state->window);
    if (!state->context) {
        error = std::string(gles ? "cannot get OpenGL ES 3.0: " : "cannot get OpenGL 3.3: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(state->window, state->context);
    // SDL returns non-zero when the driver refuses the adaptive interval -1; only then is 1 tried.
    if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);   // adaptive, else plain
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    state->start = SDL_GetPerformanceCounter();
    return std::unique_ptr<DesktopWindow>(new DesktopWindow(std::move(state)));
}

DesktopWindow::DesktopWindow(std::unique_ptr<State> state) : state_(std::move(state)) {}
// Defined here, where State is a complete type, as the unique_ptr needs in order to delete it.
DesktopWindow::~DesktopWindow() = default;

// Returns false once a quit event was seen, but still drains the queue and fills the frame.
bool DesktopWindow::poll(ControlFrame& frame) {
    State& s = *state_;
    bool open = true;
    frame.pointers.clear();
    frame.focus = FocusChange::None;
    s.rightDragMotion = {};
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_WINDOWEVENT:
                // The last focus event of a poll wins: lost and then regained within one poll
                // reports Gained, and the reset after the loop is skipped.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) frame.focus = FocusChange::Lost;
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) frame.focus = FocusChange::Gained;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                frame.focus = FocusChange::Lost;
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                frame.focus = FocusChange::Gained;
                break;
            case SDL_KEYDOWN:
                // Auto-repeat is ignored, so holding F11 does not flip the window back and forth.
                if (e.key.repeat) break;
                // Alt+Enter belongs to the window (below), not to the dialog on screen.
                if (!(e.key.keysym.mod & KMOD_ALT)) s.pressedSinceLastPoll |= controlOf(e.key.keysym.scancode);
                // F11 or Alt+Enter: full screen and back, as desktop games do.
                if (e.key.keysym.scancode == SDL_SCANCODE_F11 ||
                    (e.key.keysym.scancode == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT))) {
                    // The desktop full-screen flag includes the plain full-screen bit, so either
                    // mode counts as full.
                    bool full = SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                    SDL_SetWindowFullscreen(s.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                if (e.button.button == SDL_BUTTON_LEFT) {
                    s.mouseDown = true;
                    frame.pointers.push_back({PointerReport::Down, kMousePointer, s.toPixels(e.button.x, e.button.y)});
                } else if (e.button.button == SDL_BUTTON_RIGHT) {
                    s.rightDrag = true;
                }
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                // Moves are reported only during a left-button press, so each one follows a Down.
                if (s.mouseDown) {
                    frame.pointers.push_back({PointerReport::Move, kMousePointer, s.toPixels(e.motion.x, e.motion.y)});
                }
                if (s.rightDrag)
                    s.rightDragMotion = s.rightDragMotion + Vec2{float(e.motion.xrel), float(-e.motion.yrel)};
                break;
            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                const float notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
                int x = 0, y = 0;
                SDL_GetMouseState(&x, &y);
                // Notches add up over the events, while the position is that of the latest one.
                frame.wheel += notches;
                frame.wheelAt = s.toPixels(x, y);
                break;
            }
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                if (e.button.button == SDL_BUTTON_LEFT && s.mouseDown) {
                    s.mouseDown = false;
                    frame.pointers.push_back({PointerReport::Up, kMousePointer, s.toPixels(e.button.x, e.button.y)});
                } else if (e.button.button == SDL_BUTTON_RIGHT) {
                    s.rightDrag = false;
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                Vec2 d = s.drawable();
                Vec2 at{e.tfinger.x * d.x, e.tfinger.y * d.y};   // SDL gives fingers as fractions of the window
                // A motion from an unknown finger is dropped; otherwise fingerPointer would give
                // it an id without a Down.
                if (e.type == SDL_FINGERMOTION && !s.fingers.count(e.tfinger.fingerId)) break;
                std::int32_t id = s.fingerPointer(e.tfinger.fingerId);
                auto kind = e.type == SDL_FINGERDOWN ? PointerReport::Down
                            : e.type == SDL_FINGERUP ? PointerReport::Up
                                                     : PointerReport::Move;
                frame.pointers.push_back({kind, id, at});
                // Erased only after the Up was reported with its id, which then becomes free for
                // the next finger.
                if (e.type == SDL_FINGERUP) s.fingers.erase(e.tfinger.fingerId);
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
                // Here `which` is a device index, good only for opening; in the removal event it
                // is an instance id. That is why the instance id is looked up and stored now.
                if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                    s.pads[pad] = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
                }
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                for (auto it = s.pads.begin(); it != s.pads.end(); ++it) {
                    if (it->second == e.cdevice.which) {
                        SDL_GameControllerClose(it->first);
                        // The erase invalidates the iterator, so the loop must be left at once.
                        s.pads.erase(it);
                        break;
                    }
                }
                break;
            default:
                break;
        }
    }
    // A window that lost focus gets no key-up events: drop every held control with it.
    if (frame.focus == FocusChange::Lost) {
        s.pressedSinceLastPoll = 0;
        s.rightDrag = false;
    }

    std::uint16_t keys = s.pressedSinceLastPoll;
    s.pressedSinceLastPoll = 0;
    // SDL refreshes this array while events are pumped, so it is read after the loop. A key
    // pressed and released within one poll is already up here and comes only from
    // pressedSinceLastPoll.
    const Uint8* held = SDL_GetKeyboardState(nullptr);
    for (const KeyBinding& b : kKeys) {
        if (held[b.key]) keys |= b.control;
    }
    // A Return held with Alt still shows in the held array, so its confirm bit is taken out here
    // too.
    if (SDL_GetModState() & KMOD_ALT) keys &= ~kKeyConfirm;
    Vec2 move, look;
    for (auto& [pad, id] : s.pads) {
        for (const PadBinding& b : kPadButtons) {
            if (SDL_GameControllerGetButton(pad, b.button)) keys |= b.control;
        }
        Vec2 l = stick(pad, SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY);
        Vec2 r = stick(pad, SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY);
        // With several pads the stick pushed furthest wins, separately for left and right; buttons
        // of all pads are combined.
        if (l.magnitude() > move.magnitude()) move = l;
        if (r.magnitude() > look.magnitude()) look = r;
    }
    if (s.rightDrag) {
        // A drag of 6 pixels adds 0.5 to that look axis. It adds to the pad's stick, and the clamp
        // keeps the sum within a full stick.
        Vec2 drag = s.rightDragMotion * (1.0f / kMouseLookPixels);
        look = {std::clamp(look.x + drag.x, -1.0f, 1.0f), std::clamp(look.y + drag.y, -1.0f, 1.0f)};
    }
    frame.keys = keys;
    frame.moveAxes = move;
    frame.lookAxes = look;
    frame.screenSize = s.drawable();
    return open;
}

Vec2 DesktopWindow::drawableSize() const { return state_->drawable(); }

void DesktopWindow::present() { SDL_GL_SwapWindow(state_->window); }

void DesktopWindow::setFullscreen(bool fullscreen) {
    SDL_SetWindowFullscreen(state_->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

// Adaptive sync reports -1, so the test is against 0 rather than for 1.
bool DesktopWindow::vsyncActive() const { return SDL_GL_GetSwapInterval() != 0; }

std::string DesktopWindow::graphicsDescription() const {
    auto text = [](GLenum what) {
        const GLubyte* s = glGetString(what);
        // glGetString gives null on an error, and a std::string must not be built from null.
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return text(GL_RENDERER) + ", OpenGL " + text(GL_VERSION);
}

double DesktopWindow::seconds() const {
    // The subtraction is done on integers before the conversion, so no precision is lost to a
    // large counter value.
    return static_cast<double>(SDL_GetPerformanceCounter() - state_->start) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void DesktopWindow::sleepSeconds(double s) const {
    // Fractions of a millisecond are cut off: 0.0025 s waits for 2 ms, and anything under 0.001 s
    // asks for 0.
    if (s > 0) SDL_Delay(static_cast<Uint32>(s * 1000.0));
}

}   // namespace platform
