/*
 * Chains the canvas's screen mapping with the rect's own conversion, in either direction.
 * Everything goes through canvas space, and the rect's outermost canvas supplies the scale.
 */
#include "platform/ui/RectTransformUtility.h"

#include "platform/engine/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Platform {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              Vector2& localPoint) {
    const Canvas* canvas = rect.RootCanvas();
    if (!canvas || canvas->ScaleFactor() <= 0)
        return false;
    // Converted before the bar test below, so localPoint is filled in even for a point on a bar.
    if (!rect.CanvasToLocalPoint(canvas->ScreenToCanvasPoint(screenPoint), localPoint))
        return false;
    return canvas->ContainsScreenPoint(screenPoint);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint) {
    Vector2 local;
    // Testing in local space takes the scales of the rect and its parents into account.
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, local) && rect.rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToCanvasPoint(const Camera& camera, Vector3 world, const Canvas* canvas) {
    const Vector3 screen = camera.WorldToScreenPoint(world);
    const Vector2 reference = canvas ? canvas->referenceResolution : Canvas::kDefaultReferenceResolution;
    // Fits the canvas to the camera's screen size, not the one the canvas reads from the backend.
    return Canvas::ScreenToCanvasPoint(screen.XY(), reference, camera.ScreenSize());
}

Vector2 RectTransformUtility::ScreenCenterOf(const RectTransform& rect) {
    const Canvas* canvas = rect.RootCanvas();
    const Vector2 center = rect.WorldRect().Center();
    // Without a canvas there is no scale to apply, so the centre is returned unconverted.
    return canvas ? canvas->CanvasToScreenPoint(center) : center;
}

}  // namespace Platform
