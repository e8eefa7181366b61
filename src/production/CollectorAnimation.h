#pragma once

#include "platform/engine/Component.h"
#include "production/AnimationState.h"

namespace Game {

// Switches a moving figure's animation between idle, moving, loading and unloading.
class CollectorAnimation : public Platform::Component {
public:
    virtual void ChangeState(AnimationState state) = 0;
};

}  // namespace Game
