#include "presentation/BaseScaleAppearAnimation.h"

#include <utility>

namespace UI {

void BaseScaleAppearAnimation::Appear(std::function<void()> callback) {
    ScaleTo(1.0f, std::move(callback));
}

void BaseScaleAppearAnimation::Disappear(std::function<void()> callback) {
    ScaleTo(0.0f, std::move(callback));
}

void BaseScaleAppearAnimation::ScaleTo(float scale, std::function<void()> callback) {
    // A new animation replaces the running one, whose callback then never runs.
    tween.Kill();
    tween =
        Platform::Tween::Scale(transform(), scale, duration).SetLink(*this).OnComplete(std::move(callback));
}

}  // namespace UI
