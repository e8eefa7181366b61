/*
 * Finds the animator beside this component, keeps it disabled at first and passes each state to
 * the derived class.
 */
#include "production/BaseCollectorAnimation.h"

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Animator.h"

namespace Game {

void BaseCollectorAnimation::Awake() {
    animator = GetComponent<Platform::Animator>();
    if (animator)
        animator->SetEnabled(false);
}

void BaseCollectorAnimation::ChangeState(AnimationState state) {
    if (!animator)
        animator = GetComponent<Platform::Animator>();
    if (!animator) {
        Platform::Log::Warning("No animator on '{}' to show the state {}", gameObject().name(),
                               AnimationStateName(state));
        return;
    }
    // The derived class sets up the state before the animator is switched on, so playback starts
    // from that state.
    OnChangeState(state);
    animator->SetEnabled(true);
}

}  // namespace Game
