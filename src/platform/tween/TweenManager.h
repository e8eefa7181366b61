#pragma once

#include "platform/engine/IFrameSystem.h"

namespace Platform {

// Runs the tweens of the application (skeleton; filled in by the tweening work).
class TweenManager final : public IFrameSystem {
public:
    void Tick(Application&) override {}
};

}  // namespace Platform
