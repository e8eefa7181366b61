/*
 * Opens a panel by activating it and scaling it to one, and closes it by scaling it down and then
 * deactivating it. Opening and closing share one tween and one duration, and each call replaces
 * the running animation.
 */
#include "presentation/ScaleAppearAnimation.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"

namespace UI {

using Platform::Ease;
using Platform::Tween;
using Platform::Vector3;

Vector3 ScaleAppearAnimation::HiddenScale() const {
    // With scaleX false and scaleY true this gives (1, 0, 1), a panel folded flat vertically. With
    // both false it is full size, and only the deactivation hides the panel.
    return {scaleX ? 0.0f : 1.0f, scaleY ? 0.0f : 1.0f, 1.0f};
}

void ScaleAppearAnimation::Appear(Callback callback) {
    tween.Kill();
    if (!alert) {
        // Without a panel there is nothing to wait for; callers still get their callback.
        Platform::Log::Error("ScaleAppearAnimation on '{}' has no panel to show", gameObject().name());
        if (callback)
            callback();
        return;
    }
    alert->SetActive(true);
    tween = Tween::Scale(alert->transform(), Vector3::One(), appearDuration)
                .SetEase(Ease::Type::OutBack)
                .SetLink(*this)
                .OnComplete(std::move(callback));
}

void ScaleAppearAnimation::Disappear(Callback callback) {
    tween.Kill();
    if (!alert) {
        Platform::Log::Error("ScaleAppearAnimation on '{}' has no panel to hide", gameObject().name());
        if (callback)
            callback();
        return;
    }
    tween = Tween::Scale(alert->transform(), HiddenScale(), appearDuration)
                .SetEase(Ease::Type::InBack)
                .SetLink(*this)
                .OnComplete([this, callback = std::move(callback)] {
                    // Deactivates the panel before the callback runs, so an Appear started from
                    // the callback is not cancelled by this reset.
                    ResetView();
                    if (callback)
                        callback();
                });
}

void ScaleAppearAnimation::ResetView() {
    tween.Kill();
    if (!alert)
        return;
    alert->SetActive(false);
    alert->transform().SetLocalScale(HiddenScale());
}

}  // namespace UI
