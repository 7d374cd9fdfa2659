/*
 * Binds an image's content fields and keeps its fill amount between 0 and 1.
 */
#include "platform/widgets/Image.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include <cmath>

namespace platform {

void Image::declareFields(Fields<Image>& f) {
    // The last field binds the private member directly, so loading bypasses the setter's clamp
    // until awake() applies it.
    f.field("sprite", &Image::sprite)
        .field("color", &Image::color)
        .field("raycastTarget", &Image::raycastTarget)
        .field("type", &Image::type)
        .field("fillMethod", &Image::fillMethod)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillClockwise", &Image::fillClockwise)
        .field("fillAmount", &Image::fillAmount_);
}

void Image::setFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : mathf::clamp01(amount); }

}   // namespace platform
