/*
 * Picks a random point in the box spanned by two corners, and measures the distance of two points
 * along one axis or in a straight line. The shorter draw only looks up the random source and
 * leaves the drawing to the overload that takes one.
 */
#include "production/Vector2Extension.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/Application.h"

namespace Game {

Platform::Vector2 Vector2Extension::RandomPointBetween(Platform::Vector2 vect1, Platform::Vector2 vect2) {
    Platform::Application* app = Platform::Application::Current();
    if (!app) {
        // With no application the answer is the box's lower corner: (3, 1) and (0, 5) give (0, 1).
        Platform::Log::Error("RandomPointBetween needs a running application for its random source");
        return {std::min(vect1.x, vect2.x), std::min(vect1.y, vect2.y)};
    }
    return RandomPointBetween(vect1, vect2, app->Random());
}

Platform::Vector2 Vector2Extension::RandomPointBetween(Platform::Vector2 vect1, Platform::Vector2 vect2,
                                                       Platform::IRandom& random) {
    // The corners may come in any order, so each axis is sorted before the draw.
    const float x = random.Range(std::min(vect1.x, vect2.x), std::max(vect1.x, vect2.x));
    const float y = random.Range(std::min(vect1.y, vect2.y), std::max(vect1.y, vect2.y));
    return {x, y};
}

float Vector2Extension::DistanceTo(Platform::Vector2 vect1, Platform::Vector2 vect2,
                                   MoveDirection moveDirection) {
    switch (moveDirection) {
        case MoveDirection::Horizontal:
            return std::abs(vect1.x - vect2.x);
        case MoveDirection::Vertical:
            return std::abs(vect1.y - vect2.y);
        case MoveDirection::All:
            break;
    }
    // All, or a value outside the enum: (0, 0) to (3, 4) gives 5.
    return Platform::Vector2::Distance(vect1, vect2);
}

}  // namespace Game
