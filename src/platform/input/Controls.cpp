/*
 * Turns a frame of raw input into presses on widgets. Real pointers are passed on first; then keys
 * and sticks act through virtual fingers on the widget bound to each role, so widgets receive both
 * through the same PointerInput. The fingers, the last frame's keys and the answered Space persist
 * between frames, so frames must be applied in order.
 */
#include "platform/input/Controls.h"

#include <cmath>

#include "platform/core/Application.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Joystick.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/WidgetSystem.h"

namespace platform {

namespace {

// One fixed id per role, from kVirtualFingerBase up; apply() drops real reports in that range so
// the two cannot mix.
std::int32_t fingerId(InputRole role) { return kVirtualFingerBase + static_cast<std::int32_t>(role); }

// Opposite keys held together cancel out to 0.
float axisFromKeys(std::uint16_t keys, std::uint16_t negative, std::uint16_t positive) {
    return ((keys & positive) ? 1.0f : 0.0f) - ((keys & negative) ? 1.0f : 0.0f);
}

/// Keys and a stick together, as one deflection no longer than 1.
Vec2 combine(Vec2 fromKeys, Vec2 stick) {
    // A NaN or infinite axis counts as 0; NaN would pass the length test below and end up in a
    // finger position.
    auto finite = [](float v) { return std::isfinite(v) ? v : 0.0f; };
    Vec2 d{fromKeys.x + finite(stick.x), fromKeys.y + finite(stick.y)};
    // Up and right together give (1, 1), length about 1.41, scaled back to about (0.71, 0.71); a
    // half-tilted stick stays at 0.5.
    float len = d.magnitude();
    return len > 1 ? d * (1.0f / len) : d;
}

}   // namespace

std::uint16_t controlKeyNamed(std::string_view name) {
    static constexpr std::pair<std::string_view, std::uint16_t> kNames[] = {
        {"w", kKeyMoveUp},    {"up", kKeyMoveUp},     {"s", kKeyMoveDown},      {"down", kKeyMoveDown},
        {"a", kKeyMoveLeft},  {"left", kKeyMoveLeft}, {"d", kKeyMoveRight},     {"right", kKeyMoveRight},
        {"i", kKeyLookUp},    {"k", kKeyLookDown},    {"j", kKeyLookLeft},      {"l", kKeyLookRight},
        {"space", kKeyJump},  {"pad a", kKeyJump},    {"left shift", kKeyRush}, {"pad rb", kKeyRush},
        {"escape", kKeyBack}, {"pad b", kKeyBack},    {"pad start", kKeyBack},  {"return", kKeyConfirm}};
    for (const auto& [n, key] : kNames) {
        if (n == name) return key;
    }
    return 0;
}

// Picks one widget per role, the one on the canvas with the highest sortingOrder; a role without a
// candidate stays null.
Controls::Bound Controls::findBound(World& world) {
    Bound best{};
    std::array<int, kRoles> bestOrder{};
    for (InputBinding* b : world.findObjectsOfType<InputBinding>()) {
        if (!b->isActiveAndEnabled()) continue;
        GameObject& g = b->gameObject();
        // Callers dereference the rectangle of a bound widget without testing it, relying on this
        // skip.
        if (!widgetScreenRect(g)) continue;
        Canvas* root = Canvas::rootOf(g);
        int order = root ? root->sortingOrder : 0;
        auto i = static_cast<std::size_t>(b->role);
        if (!best[i] || order >= bestOrder[i]) {   // later in hierarchy order wins a tie, as in drawing
            best[i] = &g;
            bestOrder[i] = order;
        }
    }
    return best;
}

GameObject* Controls::boundWidget(World& world, InputRole role) {
    return findBound(world)[static_cast<std::size_t>(role)];
}

void Controls::apply(World& world, const ControlFrame& frame) {
    WidgetSystem& widgets = WidgetSystem::of(world);
    // Comes first because the widget rectangles used below depend on the screen size.
    widgets.setScreenSize(frame.screenSize);

    if (frame.focus == FocusChange::Lost) {
        Application::setFocused(false);
        if (onFocusLost) onFocusLost();
    } else if (frame.focus == FocusChange::Gained) {
        Application::setFocused(true);
    }

    PointerInput& in = widgets.pointers();
    for (const PointerReport& p : frame.pointers) {
        if (p.pointerId >= kVirtualFingerBase) continue;   // those ids are ours
        switch (p.kind) {
            case PointerReport::Down:
                in.down(p.pointerId, p.position);
                break;
            case PointerReport::Move:
                in.move(p.pointerId, p.position);
                break;
            case PointerReport::Up:
                in.up(p.pointerId, p.position);
                break;
        }
    }

    // Unknown bits are dropped here, so they never reach lastKeys_ either.
    std::uint16_t keys = frame.keys & kKnownKeys;
    Vec2 moveKeys{axisFromKeys(keys, kKeyMoveLeft, kKeyMoveRight), axisFromKeys(keys, kKeyMoveDown, kKeyMoveUp)};
    Vec2 lookKeys{axisFromKeys(keys, kKeyLookLeft, kKeyLookRight), axisFromKeys(keys, kKeyLookDown, kKeyLookUp)};
    // One look through the world for all roles: this runs every frame.
    Bound bound = findBound(world);
    steer(world, bound, InputRole::Move, combine(moveKeys, frame.moveAxes));
    steer(world, bound, InputRole::Look, combine(lookKeys, frame.lookAxes));
    // True only in the frame a key goes down; lastKeys_ must therefore stay unchanged until the
    // end of apply().
    const auto pressed = [&](std::uint16_t key) { return (keys & key) && !(lastKeys_ & key); };
    GameObject* confirm = bound[static_cast<std::size_t>(InputRole::Confirm)];
    // While a Confirm widget is bound, Space confirms instead of jumping.
    bool spaceConfirms = confirm && pressed(kKeyJump);
    if (confirm && (pressed(kKeyConfirm) || spaceConfirms)) {
        in.tap(fingerId(InputRole::Confirm), widgetScreenRect(*confirm)->center());
    }
    // Remembers that this press of Space was used up. If the Confirm widget is gone in the next
    // frame with Space still down, no jump follows; letting go clears the flag and the next press
    // jumps.
    if (spaceConfirms) spaceAnswered_ = true;
    if (!(keys & kKeyJump)) spaceAnswered_ = false;
    hold(world, bound, InputRole::Jump, (keys & kKeyJump) && !confirm && !spaceAnswered_);
    hold(world, bound, InputRole::Rush, keys & kKeyRush);
    // A screen with a list and no ball to steer: Up and Down scroll the list.
    if (!bound[static_cast<std::size_t>(InputRole::Move)] && moveKeys.y != 0)
        ScrollView::steerByKeys(world, moveKeys.y, frame.dt);
    if (frame.wheel != 0) widgets.scrollAt(world, frame.wheelAt, frame.wheel);

    if (pressed(kKeyBack)) {
        if (GameObject* back = bound[static_cast<std::size_t>(InputRole::Back)]) {
            Vec2 at = widgetScreenRect(*back)->center();
            in.tap(fingerId(InputRole::Back), at);
        } else {
            Application::pressBack();
        }
    }
    lastKeys_ = keys;
}

// Drags a role's stick with its virtual finger: down at the centre, moves as the axes change, up
// when they return to zero.
void Controls::steer(World& world, const Bound& bound, InputRole role, Vec2 axes) {
    VirtualFinger& f = fingers_[static_cast<std::size_t>(role)];
    GameObject* stick = bound[static_cast<std::size_t>(role)];
    // The stick went away or another one took its role (a scene load): let go of the old one first.
    if (f.down && f.target.get() != stick) lift(world, role);
    if (!stick || (axes.x == 0 && axes.y == 0)) {
        if (f.down) lift(world, role);
        return;
    }
    auto rect = widgetScreenRect(*stick);
    Joystick* joystick = stick->getComponent<Joystick>();
    float range = joystick ? joystick->handleRange : 1.0f;
    // For a stick 200 pixels wide centred at x 300, with range 1, axes.x 0.5 puts the finger at
    // 350. The y term is subtracted because screen y grows downwards while the axes count up as
    // positive.
    Vec2 centre = rect->center();
    // The inverse of Joystick::follow: a finger at this spot reads back as `axes`.
    Vec2 target{centre.x + axes.x * rect->width * 0.5f * range, centre.y - axes.y * rect->height * 0.5f * range};
    PointerInput& in = WidgetSystem::of(world).pointers();
    if (!f.down) {
        // The finger stays up, so this is tried again each frame and the keys take over once the
        // thumb lets go.
        if (joystick && joystick->isHeld()) return;   // a thumb has it
        in.down(fingerId(role), centre);
        f = {true, stick, centre};
    }
    // An unchanged deflection sends no move. The stored position is also where lift() releases the
    // finger.
    if (!(target == f.at)) {
        in.move(fingerId(role), target);
        f.at = target;
    }
}

// Acts only on a change, so a key held over many frames gives one down and, at its release, one
// up.
void Controls::hold(World& world, const Bound& bound, InputRole role, bool held) {
    VirtualFinger& f = fingers_[static_cast<std::size_t>(role)];
    if (held == f.down) return;
    if (!held) {
        lift(world, role);
        return;
    }
    GameObject* button = bound[static_cast<std::size_t>(role)];
    // With no button bound the finger stays up, so a key still held presses the button as soon as
    // one appears.
    if (!button) return;
    Vec2 at = widgetScreenRect(*button)->center();
    WidgetSystem::of(world).pointers().down(fingerId(role), at);
    f = {true, button, at};
}

// Releases at the last position sent, then clears the finger so that the next press starts anew;
// does nothing if it is already up.
void Controls::lift(World& world, InputRole role) {
    VirtualFinger& f = fingers_[static_cast<std::size_t>(role)];
    if (!f.down) return;
    WidgetSystem::of(world).pointers().up(fingerId(role), f.at);
    f = {};
}

}   // namespace platform
