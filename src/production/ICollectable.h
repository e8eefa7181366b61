#pragma once

#include "platform/math/Vector.h"

namespace Game {

// Something coins can be taken from: a floor, the elevator.
class ICollectable {
public:
    virtual ~ICollectable() = default;

    // World position where the carrier picks the coins up.
    [[nodiscard]] virtual Platform::Vector3 CollectionPoint() const = 0;
    // Takes everything.
    virtual double CollectAll() = 0;
    // Takes at most capacity.
    virtual double Collect(double capacity) = 0;
};

}  // namespace Game
