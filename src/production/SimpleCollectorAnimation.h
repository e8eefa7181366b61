#pragma once

#include "production/BaseCollectorAnimation.h"

namespace Game {

// One boolean animator parameter per state: the parameter named like the state is set, every other one
// cleared.
class SimpleCollectorAnimation : public BaseCollectorAnimation {
protected:
    void OnChangeState(AnimationState state) override;
};

}  // namespace Game
