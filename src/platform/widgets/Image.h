// An image widget: a sprite tinted by a colour, drawn whole or partly filled (the round health bar).
#pragma once

#include <memory>

#include "platform/widgets/EnumNames.h"
#include "platform/widgets/Graphic.h"
#include "platform/widgets/Sprite.h"

namespace platform {

enum class ImageType { Simple, Filled };
/// How a filled image is revealed; Radial360 sweeps a full turn from its origin.
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

template <>
struct EnumNames<ImageType> {
    static constexpr std::pair<ImageType, const char*> kNames[] = {{ImageType::Simple, "Simple"},
                                                                   {ImageType::Filled, "Filled"}};
};
template <>
struct EnumNames<FillMethod> {
    static constexpr std::pair<FillMethod, const char*> kNames[] = {{FillMethod::Horizontal, "Horizontal"},
                                                                    {FillMethod::Vertical, "Vertical"},
                                                                    {FillMethod::Radial90, "Radial90"},
                                                                    {FillMethod::Radial180, "Radial180"},
                                                                    {FillMethod::Radial360, "Radial360"}};
};

class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;   // none draws a plain rectangle in `color`
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;   // radial: 0 bottom, 1 right, 2 top, 3 left; linear: 0 left/bottom
    bool fillClockwise = true;

    static void declareFields(Fields<Image>& f);

    /// The filled part, 0 to 1. Any value is accepted and clamped; NaN (a bar divided by a zero maximum)
    /// counts as 0.
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);
    void awake() override { setFillAmount(fillAmount_); }   // content may have written any number

private:
    float fillAmount_ = 1;
};

}   // namespace platform
