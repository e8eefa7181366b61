#pragma once

#include "platform/engine/Component.h"
#include "platform/tween/Tween.h"
#include "presentation/IAppearAnimation.h"

namespace UI {

// Grows its own object to full size and shrinks it to nothing. It never activates or deactivates
// anything: the owner decides what a shrunk panel means.
class BaseScaleAppearAnimation : public Platform::Component, public IAppearAnimation {
public:
    float duration = 0.5f;

    void Appear(std::function<void()> callback = nullptr) override;
    void Disappear(std::function<void()> callback = nullptr) override;

private:
    void ScaleTo(float scale, std::function<void()> callback);

    Platform::Tween tween;
};

}  // namespace UI
