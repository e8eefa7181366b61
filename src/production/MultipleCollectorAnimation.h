#pragma once

#include <vector>

#include "production/CollectorAnimation.h"

namespace Game {

// Several animations that show the same state, e.g. a cabin and its cable.
class MultipleCollectorAnimation : public CollectorAnimation {
public:
    std::vector<CollectorAnimation*> animations;

    void ChangeState(AnimationState state) override;
};

}  // namespace Game
