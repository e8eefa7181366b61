#pragma once

#include "platform/math/Vector.h"
#include "platform/tween/Tween.h"
#include "presentation/AppearAnimation.h"

namespace Platform {
class Transform;
}

namespace UI {

// Swings a panel open to a given rotation and back to none, the short way round.
class RotationAppearAnimation : public AppearAnimation {
public:
    // Euler angles in degrees of the shown state.
    Platform::Vector3 angle{};
    float appearTime = 0.7f;
    float disappearTime = 0.7f;
    Platform::Transform* target = nullptr;

    void Appear(Callback callback = nullptr) override;
    void Disappear(Callback callback = nullptr) override;
    void ResetView() override;

private:
    Platform::Tween tween;
};

}  // namespace UI
