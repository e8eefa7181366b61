#pragma once

#include "platform/math/Vector.h"
#include "platform/tween/Tween.h"
#include "presentation/AppearAnimation.h"

namespace Platform {
class GameObject;
}

namespace UI {

// Pops a panel open by scaling it up from its hidden scale, and collapses it back. An axis left out of
// the animation (scaleX or scaleY false) stays at 1, so a panel can fold up vertically or horizontally only.
class ScaleAppearAnimation : public AppearAnimation {
public:
    Platform::GameObject* alert = nullptr;
    float appearDuration = 0.7f;
    bool scaleX = true;
    bool scaleY = true;

    void Appear(Callback callback = nullptr) override;
    void Disappear(Callback callback = nullptr) override;
    void ResetView() override;

    [[nodiscard]] Platform::Vector3 HiddenScale() const;

private:
    Platform::Tween tween;
};

}  // namespace UI
