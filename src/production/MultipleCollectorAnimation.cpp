/*
 * Passes a state to the listed animations in order, skipping null entries.
 */
#include "production/MultipleCollectorAnimation.h"

namespace Game {

void MultipleCollectorAnimation::ChangeState(AnimationState state) {
    for (CollectorAnimation* animation : animations)
        if (animation)
            animation->ChangeState(state);
}

}  // namespace Game
