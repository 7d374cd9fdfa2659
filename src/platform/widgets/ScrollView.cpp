/*
 * Scrolls a list by writing its content's anchoredPosition.y, which is the whole scroll state: no
 * copy is kept here. Drag, wheel and keys each turn their input into reference units for scrollBy,
 * which adds them to the current position and leaves the limits to scrollTo.
 */
#include "platform/widgets/ScrollView.h"

#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/WidgetSystem.h"

namespace platform {

void ScrollView::declareFields(Fields<ScrollView>& f) {
    f.field("content", &ScrollView::content).field("wheelStep", &ScrollView::wheelStep);
    f.field("keySpeed", &ScrollView::keySpeed);
}

namespace {
RectTransform* rectOf(const Handle<GameObject>& g) { return g ? g->getComponent<RectTransform>() : nullptr; }
}   // namespace

float ScrollView::scrollPosition() const {
    RectTransform* r = rectOf(content);
    return r ? r->anchoredPosition.y : 0;
}

// Content 1000 high in a viewport 400 high gives 600; content 300 high gives 0. The floor at 0
// also keeps scrollTo's clamp valid, since std::clamp needs its upper bound not below its lower
// one.
float ScrollView::maxScroll() const {
    RectTransform* list = rectOf(content);
    RectTransform* view = getComponent<RectTransform>();
    if (!list || !view) return 0;
    return std::max(0.0f, list->size().y - view->size().y);
}

void ScrollView::scrollTo(float position) {
    if (RectTransform* r = rectOf(content)) r->anchoredPosition.y = std::clamp(position, 0.0f, maxScroll());
}

void ScrollView::scrollBy(float units) { scrollTo(scrollPosition() + units); }

bool ScrollView::steerByKeys(World& world, float axis, float seconds) {
    for (ScrollView* list : world.findObjectsOfType<ScrollView>()) {
        if (!list->isActiveAndEnabled()) continue;
        list->scrollBy(-axis * list->keySpeed * seconds);
        return true;
    }
    return false;
}

void ScrollView::onPointerDrag(const PointerEvent& event) {
    // Screen pixels to reference units; the finger moving up (y falls) pulls the list up with it.
    const Canvas* canvas = Canvas::rootOf(gameObject());
    // At scale 2, a finger moving up 30 pixels (delta.y = -30) scrolls by +15 units.
    const float scale = canvas ? canvas->scaleFactor(WidgetSystem::of(world()).screenSize()) : 1.0f;
    if (scale > 0) scrollBy(-event.delta.y / scale);
}

bool ScrollView::onScroll(float notches) {
    scrollBy(-notches * wheelStep);   // turning the wheel away from the player goes back up the list
    return true;
}

}   // namespace platform
