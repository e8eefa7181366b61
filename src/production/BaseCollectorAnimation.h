#pragma once

#include "production/CollectorAnimation.h"

namespace Platform {
class Animator;
}

namespace Game {

// A collector animation played by the animator on the same object. The animator stays disabled until the
// first state arrives, so nothing plays before the figure has something to show.
class BaseCollectorAnimation : public CollectorAnimation {
public:
    Platform::Animator* animator = nullptr;

    void ChangeState(AnimationState state) override;
    void Awake() override;

protected:
    virtual void OnChangeState(AnimationState state) = 0;
};

}  // namespace Game
