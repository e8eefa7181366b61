#pragma once

#include "platform/math/Vector.h"

namespace Platform {

class Camera;
class Canvas;
class RectTransform;

// Conversions between screen pixels (from the lower-left corner), canvas space and the space of a rect.
class RectTransformUtility {
public:
    // The screen point in the rect's own space (pivot at the origin). localPoint is set whenever the rect
    // can be reached; the result is false when it cannot, or when the point lies on a bar beside the canvas.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   Vector2& localPoint);
    // Whether the screen point falls inside the rect as drawn.
    [[nodiscard]] static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint);
    // Where a world point seen by the camera lies on a canvas (the default reference size without one).
    [[nodiscard]] static Vector2 WorldToCanvasPoint(const Camera& camera, Vector3 world,
                                                    const Canvas* canvas = nullptr);
    // The screen pixel at the centre of the rect as drawn (where a finger taps it).
    [[nodiscard]] static Vector2 ScreenCenterOf(const RectTransform& rect);
};

}  // namespace Platform
