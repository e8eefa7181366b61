#pragma once

#include "platform/math/Vector.h"
#include "platform/tween/Tween.h"
#include "presentation/AppearAnimation.h"

namespace Platform {
class Image;
}

namespace UI {

// Wraps another appear animation and fades a full-screen background in behind it and out again. The
// callbacks belong to the inner animation; the background fades on its own time.
class AppearAnimationWithBGTint : public AppearAnimation {
public:
    AppearAnimation* appearAnimation = nullptr;
    Platform::Image* bg = nullptr;
    float tintDuration = 0.7f;
    // The shown colour of bg: the colour it is authored with.
    Platform::Color normalBgColor{};

    void Awake() override;

    void Appear(Callback callback = nullptr) override;
    void Disappear(Callback callback = nullptr) override;
    // Hides the background only; the inner animation hides its own panel.
    void ResetView() override;

private:
    void TakeNormalColor();
    void Tint(Platform::Color to, Platform::Ease::Type ease, Callback onEnd);

    Platform::Tween tween;
    bool normalBgColorTaken = false;
};

}  // namespace UI
