/*
 * Converts points between world units and screen pixels for an orthographic view. Both directions
 * pass through the camera's local space and use the same half extents, so the scaling in one
 * undoes the scaling in the other.
 */
#include "platform/engine/Camera.h"

#include "platform/engine/Application.h"

namespace Platform {

Camera* Camera::main() { return FindObjectOfType<Camera>(); }

Vector2 Camera::ScreenSize() const {
    const IBackend& b = App().Backend();
    return {static_cast<float>(b.ScreenWidth()), static_cast<float>(b.ScreenHeight())};
}

float Camera::Aspect() const {
    const Vector2 s = ScreenSize();
    // A zero height gives 1 instead of a division by zero.
    return s.y > 0 ? s.x / s.y : 1.0f;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 view = transform().InverseTransformPoint(world);
    const Vector2 s = ScreenSize();
    const float halfH = orthographicSize;
    const float halfW = orthographicSize * Aspect();
    // With orthographicSize 10 on a 200 by 100 screen, halfW is 20, so a view.x of 10 becomes 0.75
    // and lands on pixel 150.
    return {(view.x / halfW * 0.5f + 0.5f) * s.x, (view.y / halfH * 0.5f + 0.5f) * s.y, view.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Vector2 s = ScreenSize();
    const float halfH = orthographicSize;
    const float halfW = orthographicSize * Aspect();
    const Vector3 view{(screen.x / s.x - 0.5f) * 2.0f * halfW, (screen.y / s.y - 0.5f) * 2.0f * halfH, screen.z};
    return transform().TransformPoint(view);
}

}  // namespace Platform
