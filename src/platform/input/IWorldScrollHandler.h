#pragma once

#include "platform/math/Vector.h"

namespace Platform {

// A component that follows drags and wheel turns over the world (the building's camera): delta is how far
// the finger moved, in world units, so a camera that follows the finger moves by -delta.
class IWorldScrollHandler {
public:
    virtual ~IWorldScrollHandler() = default;
    virtual void OnWorldScroll(Vector2 delta) = 0;
};

}  // namespace Platform
