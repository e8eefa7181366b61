#pragma once

#include <vector>

#include "platform/math/Vector.h"

namespace Platform {

class WorldClickable;

// Taps and drags on the world, seen through the main camera. Screen points are pixels from the
// lower-left corner of the screen.
class WorldInput {
public:
    struct TapResult {
        WorldClickable* hit = nullptr;  // topmost clickable under the point
        Vector3 worldPoint{};
        bool clicked = false;
    };

    // Clickables under the screen point that can take a tap, topmost first. Empty without a camera.
    [[nodiscard]] static std::vector<WorldClickable*> RaycastAll(Vector2 screenPoint);
    static TapResult Tap(Vector2 screenPoint);
    // A drag or wheel turn of screenDelta pixels over the world: every active IWorldScrollHandler hears it
    // in world units. Nothing happens without a camera.
    static void Scroll(Vector2 screenDelta);
    // Pixels to world units at the main camera's zoom (0 without a camera or a screen).
    [[nodiscard]] static float WorldUnitsPerPixel();
};

}  // namespace Platform
