/*
 * Compares each animator parameter with the state's name, so a state without a matching parameter
 * clears them all.
 */
#include "production/SimpleCollectorAnimation.h"

#include "platform/ui/Animator.h"

namespace Game {

void SimpleCollectorAnimation::OnChangeState(AnimationState state) {
    const std::string_view name = AnimationStateName(state);
    for (const std::string& parameter : animator->ParameterNames())
        animator->SetBool(parameter, parameter == name);
}

}  // namespace Game
