// A list taller than its place on the screen: the viewport widget this sits on shows a window onto its
// content, a child anchored to the viewport's top that a finger's drag, the mouse wheel over the list and the
// Up and Down keys move up and down.
//
// The content's own height (its RectTransform) is the list's height; whoever fills the list sets it. The
// scroll position is how far the content's top has moved above the viewport's top, in the canvas's reference
// units, held between 0 and (content height − viewport height), so the list never leaves a gap at either end.
// Nothing is clipped: a screen covers what scrolls out of the viewport with widgets drawn over it.
//
//   {"type": "ScrollView", "fields": {"content": {"ref": "Canvas/List/Content"}}}
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/FieldsFwd.h"
#include "platform/widgets/PointerHandler.h"

namespace platform {

class World;

class ScrollView : public Component, public PointerHandler {
public:
    Handle<GameObject> content;   // the moving child; its RectTransform is anchored and pivoted at the top
    float wheelStep = 200;        // reference units per notch of the wheel
    float keySpeed = 900;         // reference units per second while Up or Down is held

    static void declareFields(Fields<ScrollView>& f);

    /// Reference units the list is scrolled down, 0 at the top.
    float scrollPosition() const;
    /// The largest position: how much taller the content is than the viewport (0 when it fits).
    float maxScroll() const;
    /// Moves to `position`, held within 0 and maxScroll().
    void scrollTo(float position);
    /// Positive shows later entries.
    void scrollBy(float units);

    /// The Up and Down keys (`axis` in −1..1, up positive) held for `seconds` of real time, given to the
    /// first active list of the world. Returns whether there was one.
    static bool steerByKeys(World& world, float axis, float seconds);

    void start() override { scrollTo(scrollPosition()); }
    void onPointerDrag(const PointerEvent& event) override;
    bool onScroll(float notches) override;
};

}   // namespace platform
