/*
 * Shows a panel by activating it and turning it to its open angle, and hides it by turning it back
 * and then deactivating it. Both directions share one tween, so each call kills the running one
 * before starting its own. Without a target the callback still runs at once, so a caller waiting
 * for it is not left hanging.
 */
#include "presentation/RotationAppearAnimation.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace UI {

using Platform::Ease;
using Platform::RotateMode;
using Platform::Tween;
using Platform::Vector3;

void RotationAppearAnimation::Appear(Callback callback) {
    tween.Kill();
    if (!target) {
        Platform::Log::Error("RotationAppearAnimation on '{}' has no target to show", gameObject().name());
        if (callback)
            callback();
        return;
    }
    target->gameObject().SetActive(true);
    tween = Tween::Rotate(*target, angle, appearTime, RotateMode::ShortestPath)
                .SetEase(Ease::Type::OutBack)
                .SetLink(*this)
                .OnComplete(std::move(callback));
}

void RotationAppearAnimation::Disappear(Callback callback) {
    tween.Kill();
    if (!target) {
        Platform::Log::Error("RotationAppearAnimation on '{}' has no target to hide", gameObject().name());
        if (callback)
            callback();
        return;
    }
    tween = Tween::Rotate(*target, Vector3::Zero(), disappearTime, RotateMode::ShortestPath)
                .SetEase(Ease::Type::InBack)
                .SetLink(*this)
                .OnComplete([this, callback = std::move(callback)] {
                    // The reset comes before the callback, so the caller finds the panel inactive
                    // and may call Appear from the callback without the reset undoing it.
                    ResetView();
                    if (callback)
                        callback();
                });
}

void RotationAppearAnimation::ResetView() {
    tween.Kill();
    if (!target)
        return;
    target->gameObject().SetActive(false);
    target->SetEulerAngles(Vector3::Zero());
}

}  // namespace UI
