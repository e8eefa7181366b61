#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/math/Vector.h"

namespace Platform {

enum class ImageFillMethod { Horizontal, Vertical, Radial360 };

// A picture drawn over its rect, tinted by colour and cut to fillAmount along the fill method.
class Image : public Component {
public:
    std::string sprite;
    std::string material;
    Color color = Color::White();
    ImageFillMethod fillMethod = ImageFillMethod::Horizontal;
    // Whether taps stop here (and reach the button this image belongs to).
    bool raycastTarget = true;

    [[nodiscard]] float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1; not a number counts as empty.
    void SetFillAmount(float amount);

private:
    float fillAmount_ = 1;
};

}  // namespace Platform
