/*
 * Works out a canvas's scale and which canvases draw in which order, from their settings and their
 * place in the hierarchy. Only outermost canvases enter the order, and rootOf finds those by
 * walking up the parents. Nothing is cached, so a changed setting or parent counts at the next
 * call.
 */
#include "platform/widgets/Canvas.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"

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
    // With reference 1920x1080, a 3840x1080 screen and match 0.5, logW is 1 and logH is 0, so the
    // scale is 2^0.5, about 1.41.
    return std::exp2(logW + (logH - logW) * match);
}

Canvas* Canvas::rootOf(const GameObject& object) {
    Canvas* found = nullptr;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        // No early exit: a canvas further up overwrites a nearer one, so the outermost wins.
        if (Canvas* c = t->gameObject().getComponent<Canvas>()) found = c;
    }
    return found;
}

std::vector<const Canvas*> Canvas::drawOrder(const World& world) {
    std::vector<const Canvas*> roots;
    for (const Canvas* c : world.findObjectsOfType<Canvas>()) {
        const GameObject& g = c->gameObject();
        if (!c->enabled() || g.getComponent<Canvas>() != c) continue;   // an object's first canvas counts
        const Transform* parent = g.transform().parent();
        // The search starts at the parent because rootOf counts the object itself, which would
        // rule out every canvas.
        if (parent && rootOf(parent->gameObject())) continue;   // nested: part of its outer canvas
        roots.push_back(c);
    }
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

}   // namespace platform
