#pragma once

#include "platform/math/Vector.h"
#include "production/MoveDirection.h"

namespace Platform {
class IRandom;
}

namespace Game {

// Small geometry helpers of the moving figures.
class Vector2Extension {
public:
    // x drawn uniformly between the two x values, y likewise between the two y values, from the running
    // application's random source.
    [[nodiscard]] static Platform::Vector2 RandomPointBetween(Platform::Vector2 vect1,
                                                              Platform::Vector2 vect2);
    [[nodiscard]] static Platform::Vector2 RandomPointBetween(Platform::Vector2 vect1,
                                                              Platform::Vector2 vect2,
                                                              Platform::IRandom& random);

    // Horizontal: the distance of the x values; Vertical: of the y values; All: straight-line distance.
    [[nodiscard]] static float DistanceTo(Platform::Vector2 vect1, Platform::Vector2 vect2,
                                          MoveDirection moveDirection);
};

}  // namespace Game
