/*
 * Turns queued finger reports into pointer events on widget objects. A down report hit-tests the
 * canvases, finds the object that handles the press and stores both in fingers_; later reports
 * with that id go to the stored object, and the release tests the screen again to decide on a
 * click. Presses made by code skip the hit test but share the map and the delivery helper. Queued
 * reports are dropped until world_ is known, which of() and beginFrame() set.
 */
#include "platform/widgets/WidgetSystem.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Graphic.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Joystick.h"
#include "platform/widgets/Layout.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/Text.h"

namespace platform {

namespace {

constexpr int kCodePointer = -1;   // presses made by code rather than a finger

/// Enabled pointer handlers of one object, as handles so a handler that destroys others is safe.
std::vector<Handle<Component>> handlersOf(const GameObject& g) {
    std::vector<Handle<Component>> out;
    for (const auto& c : g.components()) {
        if (dynamic_cast<PointerHandler*>(c.get()) && c->isActiveAndEnabled()) out.emplace_back(c.get());
    }
    return out;
}

// A graphic with raycastTarget off does not count by itself, but a pointer handler on the same
// object still makes it a widget. Whether the object is active is left to hitTest.
bool isWidget(const GameObject& g) {
    for (const auto& c : g.components()) {
        if (!c->enabled()) continue;
        if (auto* gr = dynamic_cast<Graphic*>(c.get()); gr && gr->raycastTarget) return true;
        if (dynamic_cast<PointerHandler*>(c.get())) return true;
    }
    return false;
}

// Calls each handler that is still alive and enabled when its turn comes, and returns true if at
// least one was called. The cast can be dereferenced because handlersOf lists only PointerHandler
// components.
template <class Call>
bool deliverTo(GameObject* target, Call call) {
    if (!target || !target->activeInHierarchy()) return false;
    bool any = false;
    for (const Handle<Component>& h : handlersOf(*target)) {
        Component* c = h.get();
        if (!c || !c->isActiveAndEnabled()) continue;   // an earlier handler may have switched it off
        call(*dynamic_cast<PointerHandler*>(c));
        any = true;
    }
    return any;
}

// Visits the parent before its children and overwrites `best` on each match, so the last match is
// the top-most. An inactive object hides its whole subtree, but children are tested even when the
// point lies outside their parent's rectangle.
void hitTest(const GameObject& g, const layout::Frame& frame, Vec2 screen, float ppu, Vec2 point, GameObject*& best) {
    if (!g.activeInHierarchy()) return;
    if ((g.getComponent<RectTransform>() || g.getComponent<Canvas>()) && isWidget(g) &&
        layout::toScreen(frame, screen, ppu).contains(point)) {
        best = const_cast<GameObject*>(&g);   // later in drawing order wins
    }
    for (int i = 0; i < g.transform().childCount(); ++i) {
        const GameObject& child = g.transform().child(i).gameObject();
        hitTest(child, layout::childFrame(frame, child), screen, ppu, point, best);
    }
}

std::shared_ptr<void> loadSprite(const std::string& name) {
    if (!isSafeAssetName(name)) return nullptr;
    auto file = contentFolder() / "sprites" / (name + ".png");
    // A missing file gives null without a log line; a file that exists but cannot be read as a PNG
    // is logged below.
    if (!std::filesystem::is_regular_file(file)) return nullptr;
    std::string error;
    auto s = Sprite::fromPng(name, file, error);
    if (!s) Log::error(error);
    return s;
}

std::shared_ptr<void> loadFont(const std::string& name) {
    if (!isSafeAssetName(name)) return nullptr;
    // With both files present, the .ttf is used.
    for (const char* ext : {".ttf", ".otf"}) {
        auto file = contentFolder() / "fonts" / (name + ext);
        if (std::filesystem::is_regular_file(file)) {
            auto f = std::make_shared<Font>();
            f->name = name;
            f->file = file;
            return f;
        }
    }
    return nullptr;
}

}   // namespace

// ========================================================================================== PointerInput =====

void PointerInput::down(int id, Vec2 p) { queue_.push_back({Kind::Down, id, p}); }
void PointerInput::move(int id, Vec2 p) { queue_.push_back({Kind::Move, id, p}); }
void PointerInput::up(int id, Vec2 p) { queue_.push_back({Kind::Up, id, p}); }
void PointerInput::tap(int id, Vec2 p) {
    down(id, p);
    up(id, p);
}

void PointerInput::deliver() {
    World* world = system_.world_;
    if (!world) {
        queue_.clear();
        return;
    }
    while (!queue_.empty()) {
        Report r = queue_.front();
        // Removed before it is dispatched, so a handler that calls deliver() again cannot get the
        // same report twice. Reports queued by a handler are delivered in this same loop.
        queue_.pop_front();
        switch (r.kind) {
            case Kind::Down:
                system_.fingerDown(*world, r.pointerId, r.position);
                break;
            case Kind::Move:
                system_.fingerMove(*world, r.pointerId, r.position);
                break;
            case Kind::Up:
                system_.fingerUp(*world, r.pointerId, r.position);
                break;
        }
    }
}

// ========================================================================================== WidgetSystem =====

WidgetSystem::WidgetSystem() : input_(*this) {}

WidgetSystem& WidgetSystem::of(World& world) {
    WidgetSystem* s = world.system<WidgetSystem>();
    if (!s) s = &world.addSystem<WidgetSystem>();
    // Set here as well as in beginFrame, so pointers().deliver() works before the first frame.
    s->world_ = &world;
    return *s;
}

void WidgetSystem::setScreenSize(Vec2 pixels) {
    // A zero or negative size, on either axis, leaves the last good size in place.
    if (pixels.x > 0 && pixels.y > 0) screenSize_ = pixels;
}

GameObject* WidgetSystem::widgetAt(World& world, Vec2 point) const {
    // Shared by all canvases: a hit on a later canvas replaces one from an earlier canvas.
    GameObject* best = nullptr;
    for (const Canvas* c : Canvas::drawOrder(world)) {
        float ppu = 1;
        layout::Frame f = layout::canvasFrame(c->gameObject(), screenSize_, ppu);
        hitTest(c->gameObject(), f, screenSize_, ppu, point, best);
    }
    return best;
}

// Stops at the first handler that returns true. A wheel over a list entry without a handler that
// takes it climbs to the viewport's ScrollView, whose onScroll returns true even at the end of its
// range, so an outer list does not move.
bool WidgetSystem::scrollAt(World& world, Vec2 screenPosition, float notches) {
    for (GameObject* g = widgetAt(world, screenPosition); g;) {
        for (const Handle<Component>& h : handlersOf(*g)) {
            if (Component* c = h.get(); c && dynamic_cast<PointerHandler*>(c)->onScroll(notches)) return true;
        }
        Transform* p = g->transform().parent();
        g = p ? &p->gameObject() : nullptr;
    }
    return false;
}

GameObject* WidgetSystem::handlerObjectFor(GameObject* widget) {
    for (GameObject* g = widget; g;) {
        if (!handlersOf(*g).empty()) return g;
        // The root canvas ends the climb, after its own handlers have been checked.
        if (g->getComponent<Canvas>() && !g->transform().parent()) return nullptr;
        Transform* p = g->transform().parent();
        g = p ? &p->gameObject() : nullptr;
    }
    return nullptr;
}

PointerEvent WidgetSystem::eventFor(int id, const Finger& f, Vec2 position) const {
    PointerEvent e;
    e.pointerId = id;
    e.position = position;
    e.pressPosition = f.pressPosition;
    // Measured from the last reported position, not from the press, so callers must build the
    // event before they update lastPosition.
    e.delta = position - f.lastPosition;
    e.hit = f.hit;
    e.pressed = f.pressed;
    return e;
}

void WidgetSystem::fingerDown(World& world, int id, Vec2 p) {
    if (fingers_.count(id)) fingerUp(world, id, p);   // a lost "up": end the old press first
    GameObject* hit = widgetAt(world, p);
    if (!hit) return;   // on empty screen: nothing to track
    // Tracked even when no object handles the press: `pressed` is then empty and deliverTo ignores
    // it, while the finger still counts in fingersDown().
    Finger f{p, p, hit, handlerObjectFor(hit)};
    fingers_[id] = f;
    PointerEvent e = eventFor(id, f, p);
    deliverTo(f.pressed.get(), [&](PointerHandler& h) { h.onPointerDown(e); });
}

void WidgetSystem::fingerMove(World& world, int id, Vec2 p) {
    auto it = fingers_.find(id);
    if (it == fingers_.end()) return;
    PointerEvent e = eventFor(id, it->second, p);
    // Updated after the event is built: from x 100 to 110 the drag reports 10; the other order
    // would report 0.
    it->second.lastPosition = p;
    // Copied out of the map because a handler may end this finger and so invalidate `it`.
    Handle<GameObject> target = it->second.pressed;
    deliverTo(target.get(), [&](PointerHandler& h) { h.onPointerDrag(e); });
}

void WidgetSystem::fingerUp(World& world, int id, Vec2 p) {
    auto it = fingers_.find(id);
    if (it == fingers_.end()) return;
    Finger f = it->second;
    // Erased before any handler runs, so a nested release of the same id finds nothing and the
    // press cannot end twice.
    fingers_.erase(it);
    PointerEvent e = eventFor(id, f, p);
    GameObject* pressed = f.pressed.get();
    deliverTo(pressed, [&](PointerHandler& h) { h.onPointerUp(e); });
    // A click needs the finger to come up over the object that took the press.
    if (pressed && handlerObjectFor(widgetAt(world, p)) == pressed) {
        deliverTo(pressed, [&](PointerHandler& h) { h.onPointerClick(e); });
    }
}

bool WidgetSystem::pressObject(GameObject& object) {
    if (world_) world_->startPending();   // as in the frame: starts before input
    if (!object.activeInHierarchy()) return false;
    GameObject* target = handlerObjectFor(&object);
    if (!target || !target->activeInHierarchy()) return false;
    // The event is placed at the centre of the handling object's rectangle, or of a default Rect
    // when it is not under a canvas.
    Vec2 at = widgetScreenRect(*target).value_or(Rect{}).center();
    Finger f{at, at, &object, target};
    fingers_[kCodePointer] = f;
    PointerEvent e = eventFor(kCodePointer, f, at);
    return deliverTo(target, [&](PointerHandler& h) { h.onPointerDown(e); });
}

bool WidgetSystem::releaseObject(GameObject& object) {
    if (world_) world_->startPending();
    if (!object.activeInHierarchy()) return false;
    GameObject* target = handlerObjectFor(&object);
    if (!target || !target->activeInHierarchy()) return false;
    Vec2 at = widgetScreenRect(*target).value_or(Rect{}).center();
    Finger f{at, at, &object, target};
    // A recorded press supplies the event's press position, hit and pressed objects. Without one,
    // the finger made above stands in, so the release is still delivered.
    if (auto it = fingers_.find(kCodePointer); it != fingers_.end()) {
        f = it->second;
        fingers_.erase(it);
    }
    PointerEvent e = eventFor(kCodePointer, f, at);
    return deliverTo(target, [&](PointerHandler& h) { h.onPointerUp(e); });
}

bool WidgetSystem::clickObject(GameObject& object) {
    if (!pressObject(object)) return false;
    GameObject* target = handlerObjectFor(&object);
    Vec2 at = target ? widgetScreenRect(*target).value_or(Rect{}).center() : Vec2{};
    // Built separately because releaseObject removes the recorded finger before the click is sent.
    Finger f{at, at, &object, target};
    releaseObject(object);
    PointerEvent e = eventFor(kCodePointer, f, at);
    // The result is that of the click alone: if the press or release handlers disabled every
    // handler on the target, this returns false.
    return deliverTo(target, [&](PointerHandler& h) { h.onPointerClick(e); });
}

void WidgetSystem::beginFrame(World& world) {
    // Must come before deliver(), which discards the queue when no world is set.
    world_ = &world;
    input_.deliver();
}

// ========================================================================================= registration =====

void registerWidgetComponents() {
    // These names are the "type" strings used in scene data, as in ScrollView's example, so
    // renaming one breaks content that uses it.
    auto& r = ComponentRegistry::instance();
    r.add<RectTransform>("RectTransform");
    r.add<Canvas>("Canvas");
    r.add<Image>("Image");
    r.add<Text>("Text");
    r.add<Button>("Button");
    r.add<ClickRelay>("ClickRelay");
    r.add<Joystick>("Joystick");
    r.add<ScrollView>("ScrollView");
    Assets::registerKind(Sprite::kAssetKind, loadSprite);
    Assets::registerKind(Font::kAssetKind, loadFont);
}

WidgetSystem& installWidgets(World& world) { return WidgetSystem::of(world); }

}   // namespace platform
