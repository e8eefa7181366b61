/*
 * Switches a panel on or off immediately, with no tween to wait for or cancel.
 */
#include "presentation/SetActiveAppearAnimation.h"

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"

namespace UI {

void SetActiveAppearAnimation::Appear(Callback callback) {
    if (target)
        target->SetActive(true);
    else
        Platform::Log::Error("SetActiveAppearAnimation on '{}' has no target to show", gameObject().name());
    // Runs even when the target is missing, after the error is logged, so a caller's sequence goes
    // on; the callback sees the panel already switched.
    if (callback)
        callback();
}

void SetActiveAppearAnimation::Disappear(Callback callback) {
    if (target)
        target->SetActive(false);
    else
        Platform::Log::Error("SetActiveAppearAnimation on '{}' has no target to hide", gameObject().name());
    if (callback)
        callback();
}

void SetActiveAppearAnimation::ResetView() {
    if (target)
        target->SetActive(false);
}

}  // namespace UI
