#include "platform/widgets/Canvas.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include <cmath>

namespace platform {

void Canvas::declareFields(Fields<Canvas>& f) {
    f.field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("sortingOrder", &Canvas::sortingOrder);
}

float Canvas::scaleFactor(Vec2 screen) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    // Log-space blend: a screen twice as wide and half as high at match 0.5 keeps the scale at 1.
    float logW = std::log2(screen.x / referenceResolution.x);
    float logH = std::log2(screen.y / referenceResolution.y);
    float match = mathf::clamp01(matchWidthOrHeight);
    return std::exp2(logW + (logH - logW) * match);
}

Canvas* Canvas::rootOf(const GameObject& object) {
    Canvas* found = nullptr;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        if (Canvas* c = t->gameObject().getComponent<Canvas>()) found = c;
    }
    return found;
}

} // namespace platform
